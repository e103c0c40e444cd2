#pragma once

#include <corva/klistcommand.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabwidget.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

// A header bar in a plain widget with one tab command per character of visibility ('1' shown,
// '0' hidden), texts Tab0, Tab1, ... and ids T0, T1, ...
struct Ribbon
{
    QWidget owner;
    KRbTabWidget *header = new KRbTabWidget(&owner);
    QList<KRbTabCommand *> tabs;

    explicit Ribbon(const QString &visibility)
    {
        owner.resize(800, 200);
        for (int i = 0; i < visibility.size(); ++i) {
            auto *tab = new KRbTabCommand(&owner, &owner);
            tab->setText(QStringLiteral("Tab%1").arg(i));
            tab->setProperty("id", QStringLiteral("T%1").arg(i));
            tab->setVisible(visibility.at(i) == QLatin1Char('1'));
            header->tabListCommand()->append(tab);
            tabs.append(tab);
        }
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        const QVector<KRbSubTabBar::Tab> shown = header->subTabBar()->tabs();
        for (const KRbSubTabBar::Tab &tab : shown)
            texts.append(tab.text);
        return texts;
    }
};
