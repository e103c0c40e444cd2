#pragma once

#include <QByteArray>
#include <QImage>

namespace vezuzedoruded {

// Decodes picture bytes, their format judged from the content alone (a GIF as a GIF, whatever
// the URL or the server's content type say). Null when the bytes are no picture, a damaged
// one, or one whose size is beyond any tip.
QImage decodePicture(const QByteArray &bytes);

} // namespace vezuzedoruded
