#include "rtfpictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace RtfReading {

namespace {

constexpr int twipsPerPixel = 15;

// Image plugins report damaged data on their own: Qt's through its logging (categories
// "qt.gui.imageio..."), libpng straight to the standard error stream. A picture that cannot be
// decoded is counted and the caller says so once, in its own words, so while a picture is
// decoded both are held back.
class ImageLibrariesSilenced
{
public:
    ImageLibrariesSilenced()
    {
        s_previous = qInstallMessageHandler(filter);
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_savedError = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_savedError >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
#endif
    }
    ~ImageLibrariesSilenced()
    {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        if (m_savedError >= 0) {
            ::dup2(m_savedError, STDERR_FILENO);
            ::close(m_savedError);
        }
#endif
        qInstallMessageHandler(s_previous);
    }
    ImageLibrariesSilenced(const ImageLibrariesSilenced &) = delete;
    ImageLibrariesSilenced &operator=(const ImageLibrariesSilenced &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && std::strncmp(context.category, "qt.gui.imageio", 14) == 0)
            return;
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    int m_savedError = -1;
};

quint32 readLE32(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 readLE16(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

} // namespace

bool PictureDecoder::checkSide(qint64 value)
{
    if (value >= 0 && value <= m_limits.maxPictureSide)
        return true;
    fail(QStringLiteral("A picture in the file claims an absurd size (%1 pixels across).").arg(value));
    return false;
}

PictureDecoder::Outcome PictureDecoder::decode(const PictureState &picture, PictureItem &shown)
{
    const bool raster = picture.blip != BlipType::Metafile;
    // Metafiles measure \picw in hundredths of a millimetre; bitmaps in pixels.
    if (raster && (!checkSide(picture.width) || !checkSide(picture.height)))
        return Outcome::Refused;
    const qint64 maxGoal = qint64(m_limits.maxPictureSide) * twipsPerPixel;
    if (picture.goalWidth < 0 || picture.goalHeight < 0 || picture.goalWidth > maxGoal ||
        picture.goalHeight > maxGoal || picture.scaleX < 0 || picture.scaleY < 0 || picture.scaleX > 100000 ||
        picture.scaleY > 100000) {
        fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 twips at %3% x %4%).")
                 .arg(picture.goalWidth)
                 .arg(picture.goalHeight)
                 .arg(picture.scaleX)
                 .arg(picture.scaleY));
        return Outcome::Refused;
    }
    if (!raster) {
        // A metafile cannot be shown. Beside a raster copy (\shppict) it is never read at all.
        return Outcome::Lost;
    }
    QImage image = decodeOnce(picture);
    if (failed())
        return Outcome::Refused;
    if (image.isNull())
        return Outcome::Lost; // undecodable data loses the picture, not the document

    const auto displayed = [](qint64 goal, qint64 scale, int pixels) {
        const double size =
            (goal > 0 ? goal / double(twipsPerPixel) : double(pixels)) * (scale > 0 ? scale : 100) / 100.0;
        // Word processors round goal sizes to whole twips (4004 for 267 pixels): within a pixel
        // the picture is shown at its own size.
        return std::abs(size - pixels) < 1.0 ? double(pixels) : std::max(1.0, size);
    };
    const double width = displayed(picture.goalWidth, picture.scaleX, image.width());
    const double height = displayed(picture.goalHeight, picture.scaleY, image.height());
    if (width > m_limits.maxPictureSide || height > m_limits.maxPictureSide) {
        fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels as shown).")
                 .arg(qRound64(width))
                 .arg(qRound64(height)));
        return Outcome::Refused;
    }
    shown = {std::move(image), width, height};
    return Outcome::Shown;
}

// Identical pictures (a function table on each of 999 problems) are decoded once and the
// document shares the one image: the same data gives the same pixels. They take their memory
// once, so they count once against the pixels the pictures may have together; every one of
// them is still a run of the document.
QImage PictureDecoder::decodeOnce(const PictureState &picture)
{
    const size_t hash = qHash(picture.data);
    for (auto it = m_decodedByHash.constFind(hash); it != m_decodedByHash.cend() && it.key() == hash; ++it) {
        const DecodedPicture &decoded = m_decoded[it.value()];
        if (decoded.decodesAs(picture))
            return decoded.image;
    }
    QImage image = decodePicture(picture);
    if (failed())
        return image;
    m_decodedByHash.insert(hash, m_decoded.size());
    m_decoded.push_back({picture.blip, picture.width, picture.height, picture.bitsPerPixel,
                         picture.widthBytes, picture.data, image});
    return image;
}

QImage PictureDecoder::decodePicture(const PictureState &picture)
{
    switch (picture.blip) {
    case BlipType::WindowsBitmap:
        return decodeWindowsBitmap(picture);
    case BlipType::Dib: {
        // Device-independent bitmap without the 14-byte file header that BMP readers expect.
        const QByteArray &dib = picture.data;
        if (dib.size() < 16)
            return QImage();
        const quint32 headerSize = readLE32(dib, 0);
        if (headerSize < 12 || headerSize > quint32(dib.size()))
            return QImage();
        qint64 palette = 0;
        if (headerSize == 12) {
            const int bits = readLE16(dib, 10);
            palette = bits <= 8 ? (qint64(1) << bits) * 3 : 0;
        } else if (dib.size() >= 36) {
            const int bits = readLE16(dib, 14);
            const quint32 compression = readLE32(dib, 16);
            const quint32 used = readLE32(dib, 32);
            palette = (used ? qint64(used) : bits <= 8 ? qint64(1) << bits : 0) * 4;
            if (headerSize == 40 && (compression == 3 || compression == 6))
                palette += compression == 3 ? 12 : 16;
        }
        const qint64 offset = 14 + qint64(headerSize) + palette;
        if (offset > 14 + dib.size())
            return QImage();
        QByteArray bmp;
        bmp.reserve(dib.size() + 14);
        const quint32 fileSize = quint32(dib.size() + 14);
        const char header[14] = {
            'B', 'M', char(fileSize), char(fileSize >> 8), char(fileSize >> 16), char(fileSize >> 24), 0, 0,
            0,   0,   char(offset),   char(offset >> 8),   char(offset >> 16),   char(offset >> 24)};
        bmp.append(header, 14);
        bmp.append(dib);
        return decodeWithReader(bmp, "bmp");
    }
    case BlipType::Png:
    case BlipType::Jpeg:
    case BlipType::None:
    case BlipType::Metafile:
        break;
    }
    // The content decides, not the keyword: some writers label JPEG data as PNG. Only the
    // formats word processors put in RTF are tried, never every image plugin Qt has.
    const QByteArray &data = picture.data;
    if (data.startsWith("\x89PNG"))
        return decodeWithReader(data, "png");
    if (data.startsWith("\xFF\xD8"))
        return decodeWithReader(data, "jpeg");
    if (data.startsWith("GIF8"))
        return decodeWithReader(data, "gif");
    if (data.startsWith("BM"))
        return decodeWithReader(data, "bmp");
    return QImage();
}

QImage PictureDecoder::decodeWithReader(const QByteArray &bytes, const char *format)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const ImageLibrariesSilenced silenced;
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return QImage();
    const QSize size = reader.size();
    if (size.isValid()) {
        if (!checkSide(size.width()) || !checkSide(size.height()))
            return QImage();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > m_limits.maxPicturePixels) {
            fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels).")
                     .arg(size.width())
                     .arg(size.height()));
            return QImage();
        }
        m_picturePixels += pixels;
        if (m_picturePixels > m_limits.maxTotalPicturePixels) {
            fail(QStringLiteral("The pictures in the file are too large together to open."));
            return QImage();
        }
    }
    reader.setAllocationLimit(int(std::clamp<qint64>((m_limits.maxPicturePixels * 4) >> 20, 1, 1024)));
    return reader.read();
}

// A device-dependent bitmap: bare rows, top-down, BGR for colour depths.
QImage PictureDecoder::decodeWindowsBitmap(const PictureState &p)
{
    const qint64 width = p.width;
    const qint64 height = p.height;
    const qint64 bits = p.bitsPerPixel;
    if (width <= 0 || height <= 0 || !(bits == 1 || bits == 24 || bits == 32))
        return QImage();
    const qint64 rowBytes = p.widthBytes > 0 ? p.widthBytes : (width * bits + 15) / 16 * 2;
    if (rowBytes < (width * bits + 7) / 8 || rowBytes * height > p.data.size())
        return QImage();
    if (width * height > m_limits.maxPicturePixels) {
        fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels).")
                 .arg(width)
                 .arg(height));
        return QImage();
    }
    m_picturePixels += width * height;
    if (m_picturePixels > m_limits.maxTotalPicturePixels) {
        fail(QStringLiteral("The pictures in the file are too large together to open."));
        return QImage();
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const auto *data = reinterpret_cast<const uchar *>(p.data.constData());
    for (int y = 0; y < height; ++y) {
        const uchar *row = data + y * rowBytes;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 1) {
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                const uchar *px = row + x * (bits / 8);
                out[x] = qRgb(px[2], px[1], px[0]);
            }
        }
    }
    return image;
}

} // namespace RtfReading
