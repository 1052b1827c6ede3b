#pragma once

// The shapes a data file of the program (a picture file, the riddle file) has been found in on
// disk, made for a test: plain bytes, a huge sparse file, a pipe, links to a device and to
// nothing, a folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>

namespace DataFileShapes {

enum class Made
{
    Bytes,
    SparseOfSize, // the bytes give the size
    Pipe,
    LinkToDevice, // /dev/zero: reading it would never end
    LinkToNothing,
    Folder,
};

inline void make(Made made, const QString &path, const QByteArray &bytes = QByteArray())
{
    switch (made) {
    case Made::Bytes: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        break;
    }
    case Made::SparseOfSize: {
        // Nothing written: a file of that size at once, whose blocks are never filled.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(bytes.toLongLong()));
        break;
    }
    case Made::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Made::LinkToDevice:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Made::LinkToNothing:
        QVERIFY(QFile::link(QStringLiteral("nowhere.dat"), path));
        break;
    case Made::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    }
}

inline QByteArray repeated(const QByteArray &line, int times)
{
    QByteArray bytes;
    bytes.reserve(line.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

} // namespace DataFileShapes
