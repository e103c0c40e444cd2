#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace vezuzedoruded {

// Decodes picture bytes, their format judged from the content alone (a GIF as a GIF, whatever
// the URL or the server's content type say). Null when the bytes are no picture, a damaged
// one, or one whose size is beyond any tip; the size is judged from the header, before any
// pixel is decoded.
//
// A picture larger than shown in both directions is decoded at the smallest size that still
// covers shown, keeping its proportions: the decoders that can (JPEG, PNG) then never hold the
// whole picture. An invalid shown size decodes the picture as it is.
QImage decodePicture(const QByteArray &bytes, const QSize &shown = QSize());

// The size decodePicture gives a picture of size source shown at shown.
QSize decodedSize(const QSize &source, const QSize &shown);

// Whether the bytes' header announces a picture whose decode takes several frames' time (every
// row of the source is read, whatever the size decoded at), one decodePicture would still take.
// Judged from the header alone.
bool decodesSlowly(const QByteArray &bytes);

} // namespace vezuzedoruded
