#pragma once

// The pictures of an RTF file: what its \pict groups say, and their decoding into images
// within the reader's limits. Only the RTF reader uses these (core/rtfreader.cpp reads the
// groups and hands each finished picture to a PictureDecoder).

#include "rtfreader.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <vector>

namespace RtfReading {

enum class BlipType
{
    None,
    Png,
    Jpeg,
    Dib,
    WindowsBitmap,
    Metafile
};

// What a \pict group says of its picture, and its data as read so far.
struct PictureState
{
    BlipType blip = BlipType::None;
    qint64 width = 0; // \picw, \pich
    qint64 height = 0;
    qint64 goalWidth = 0; // twips
    qint64 goalHeight = 0;
    qint64 scaleX = 100;
    qint64 scaleY = 100;
    qint64 bitsPerPixel = 0;
    qint64 widthBytes = 0;
    QByteArray data;
    int highNibble = -1;
};

// A picture as the document shows it.
struct PictureItem
{
    QImage image;
    double width = 0; // as shown
    double height = 0;
};

// Decodes the pictures of one file, in the order they come, and keeps count of the pixels
// they take together.
class PictureDecoder
{
public:
    explicit PictureDecoder(const RtfReadLimits &limits) : m_limits(limits) {}

    enum class Outcome
    {
        Shown,   // `shown` holds the picture
        Lost,    // it cannot be shown (a metafile, or data that cannot be decoded): the file is kept
        Refused, // it claims sizes beyond the limits: the file is refused, error() says why
    };
    // Checks the sizes the picture claims, decodes it and works out the size it is shown at.
    Outcome decode(const PictureState &picture, PictureItem &shown);
    QString error() const { return m_error; }

private:
    // A picture as decoded once, for every later picture of the same data (and properties).
    struct DecodedPicture
    {
        BlipType blip = BlipType::None;
        qint64 width = 0;
        qint64 height = 0;
        qint64 bitsPerPixel = 0;
        qint64 widthBytes = 0;
        QByteArray data;
        QImage image; // null: the data could not be decoded

        bool decodesAs(const PictureState &picture) const
        {
            return blip == picture.blip && width == picture.width && height == picture.height &&
                   bitsPerPixel == picture.bitsPerPixel && widthBytes == picture.widthBytes &&
                   data == picture.data;
        }
    };

    bool fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }
    bool failed() const { return !m_error.isEmpty(); }
    bool checkSide(qint64 value);
    QImage decodeOnce(const PictureState &picture);
    QImage decodePicture(const PictureState &picture);
    QImage decodeWithReader(const QByteArray &bytes, const char *format);
    QImage decodeWindowsBitmap(const PictureState &picture);

    RtfReadLimits m_limits;
    QString m_error;
    qint64 m_picturePixels = 0;
    // Every picture decoded so far, found by a hash of its data.
    std::vector<DecodedPicture> m_decoded;
    QMultiHash<size_t, std::size_t> m_decodedByHash;
};

} // namespace RtfReading
