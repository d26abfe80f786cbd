// Turns the quick-start documents, written as simple HTML, into PDF files.
// Usage: zovanta-docgen INPUT.html OUTPUT.pdf

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "Usage: zovanta-docgen INPUT.html OUTPUT.pdf\n");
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
    document.print(&writer);
    return QFile::exists(arguments.at(2)) ? 0 : 1;
}
