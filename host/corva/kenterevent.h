#pragma once

#include <QEvent>
#include <QtGlobal>

// The event QWidget::enterEvent() takes: a QEnterEvent from Qt 6 on, a plain QEvent in Qt 5, so
// that an override has one spelling for both.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QEnterEvent>
using KEnterEvent = QEnterEvent;
#else
using KEnterEvent = QEvent;
#endif
