/*
 * Supplies the about box's fixed data: the credit rows for the tools and components of the build,
 * and the lines of the translators panel. Version numbers come from macros at compile time, so the
 * list names the versions the program was built with. Leading blanks in the translator lines
 * become indents in showTranslations, and empty strings become blank lines between languages.
 */
#include "gui/about/AboutCredits.h"

#include <Qsci/qsciglobal.h>

#include <QtGlobal>

namespace {

const QString kOpenSource = QStringLiteral("   X");
const QString kIndent = QStringLiteral("    ");
const QString kAuthor = QStringLiteral("Zovanta-Projekt");

} // namespace

QList<CreditRow> aboutCredits()
{
    QList<CreditRow> rows = {
        {QStringLiteral("Qt " QT_VERSION_STR " (LGPL-3.0)"), QStringLiteral("https://www.qt.io"), kOpenSource},
        {QStringLiteral("QScintilla " QSCINTILLA_VERSION_STR " (GPL-3.0)"),
         QStringLiteral("https://www.riverbankcomputing.com/software/qscintilla/"), kOpenSource},
        {QStringLiteral("Material Icons (Apache-2.0)"),
         QStringLiteral("https://github.com/google/material-design-icons"), kOpenSource},
        {QStringLiteral("ICU via Qt (Unicode)"), QStringLiteral("https://icu.unicode.org"), kOpenSource},
        {QStringLiteral("CMake (BSD-3-Clause)"), QStringLiteral("https://cmake.org"), kOpenSource},
    };
#if defined(__GNUC__) && !defined(__clang__)
    // Only in GCC builds; clang also defines __GNUC__, hence the second test.
    rows.append({QStringLiteral("GCC " __VERSION__ " (GPL-3.0)"), QStringLiteral("https://gcc.gnu.org"), kOpenSource});
#endif
    // Appended after the compiler row, so the system always comes last.
    rows.append({QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("https://www.debian.org"), kOpenSource});
    return rows;
}

QStringList translationCredits(const QString& invitation)
{
    const QString machineTranslation =
        kIndent + QStringLiteral("Program: machine translation (AI language model) for the Zovanta project");
    return {
        QStringLiteral("Deutsch (Original)"),
        kIndent + QStringLiteral("Programm & Kurzanleitung: ") + kAuthor,
        QString(),
        invitation,
        QString(),
        QStringLiteral("English"),
        kIndent + QStringLiteral("Program & quick start: written by the Zovanta project"),
        QString(),
        QStringLiteral("Français, Español, Português, Русский, Ελληνικά"),
        machineTranslation,
        QString(),
    };
}
