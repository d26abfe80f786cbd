// Turns the quick-start documents, written as simple HTML, into PDF files.
// Usage: zovanta-docgen INPUT.html OUTPUT.pdf [RESOURCE_FOLDER LANGUAGE]
//
// A picture placeholder <img src="shot:NAME"> is filled with a picture of the
// program's own window NAME (see WindowTour), taken offscreen in the
// interface language LANGUAGE, with the delivered files of RESOURCE_FOLDER.
// The pictures follow the windows, so the documents stay true to them.

#include "WindowTour.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QList>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <cstdio>

namespace {

const QString kShotScheme = QStringLiteral("shot:");

// Where the document has a picture placeholder: its position and name.
struct Placeholder
{
    int position = 0;
    QString name;
};

QList<Placeholder> placeholdersOf(const QTextDocument& document)
{
    QList<Placeholder> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QString name = format.toImageFormat().name();
            if (format.isImageFormat() && name.startsWith(kShotScheme))
                found.append({fragment.fragment().position(), name.mid(kShotScheme.size())});
        }
    }
    return found;
}

// Puts each picture in its placeholder's place, at most `widest` wide (in
// the document's pixels at 96 dpi), and returns how many it placed.
int placePictures(QTextDocument& document, const QList<Placeholder>& placeholders,
                  const QMap<QString, QImage>& pictures, qreal widest)
{
    int placed = 0;
    for (const Placeholder& placeholder : placeholders) {
        const QImage picture = pictures.value(placeholder.name);
        if (picture.isNull()) {
            std::fprintf(stderr, "No picture of the window \"%s\"\n", qPrintable(placeholder.name));
            continue;
        }
        const QString url = kShotScheme + placeholder.name;
        document.addResource(QTextDocument::ImageResource, QUrl(url), picture);
        const QSizeF size = picture.deviceIndependentSize();
        const qreal scale = qMin<qreal>(1, widest / size.width());
        QTextImageFormat format;
        format.setName(url);
        format.setWidth(size.width() * scale);
        format.setHeight(size.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(placeholder.position);
        cursor.setPosition(placeholder.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        ++placed;
    }
    return placed;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pictures at twice the screen's density stay sharp when the PDF is zoomed.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 5) {
        std::fprintf(stderr, "Usage: zovanta-docgen INPUT.html OUTPUT.pdf [RESOURCE_FOLDER LANGUAGE]\n");
        return 2;
    }
    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }

    QPdfWriter writer(arguments.at(2));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Zovanta Quick Start"));
    writer.setCreator(QStringLiteral("Zovanta"));

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setHtml(QString::fromUtf8(input.readAll()));
    // Laid out on the page itself, so that a picture's width is known against the text's.
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());

    const QList<Placeholder> placeholders = placeholdersOf(document);
    if (!placeholders.isEmpty()) {
        if (arguments.size() != 5) {
            std::fprintf(stderr, "%s has pictures: name the resource folder and the language\n",
                         qPrintable(arguments.at(1)));
            return 2;
        }
        QMap<QString, QImage> pictures;
        try {
            WindowTour tour(arguments.at(3), arguments.at(4));
            pictures = tour.takePictures();
        } catch (const TourFailure& failure) {
            std::fprintf(stderr, "Cannot take the pictures: %s\n", failure.what());
            return 1;
        }
        const qreal widest = document.textWidth() * 96 / writer.logicalDpiX();
        const int placed = placePictures(document, placeholders, pictures, widest);
        std::printf("Placed %d of %d pictures in %s\n", placed, int(placeholders.size()), qPrintable(arguments.at(2)));
        if (placed != placeholders.size())
            return 1;
    }
    document.print(&writer);
    return QFile::exists(arguments.at(2)) ? 0 : 1;
}
