#pragma once

#include <QDir>
#include <QString>
#include <QTest>

// Where the tests find files: small fixtures of our own under tests/fixtures,
// and the real language files of the corpus beside the project (see its
// SOURCES.md). A bare clone has no corpus: the tests over it skip with one
// line that names the folder they looked in.

inline QString fixturePath(const QString& name)
{
    return QStringLiteral(ZOVANTA_SOURCE_DIR "/tests/fixtures/") + name;
}

inline QString corpusDir()
{
    return QDir::cleanPath(QStringLiteral(ZOVANTA_CORPUS_DIR));
}

inline QString corpusFile(const QString& relativePath)
{
    return corpusDir() + u'/' + relativePath;
}

inline bool corpusPresent()
{
    return QDir(corpusDir()).exists();
}

#define SKIP_WITHOUT_CORPUS()                                                                            \
    do {                                                                                                 \
        if (!corpusPresent())                                                                            \
            QSKIP(qPrintable(QStringLiteral("no corpus of real language files at %1").arg(corpusDir()))); \
    } while (false)
