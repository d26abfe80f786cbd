#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// Sets the texts of a window and of every component it holds from an
// interface language file: section [<window>] for the window itself and
// [<window>.<component>] for each component, both by object name. The file is
// read anew at each call. A section with a Kind this program does not know is
// reported at once in an error box ("<section> not found") and the run goes
// on; a Kind that does not fit its component ends the run there. With
// `showErrors` the collected error text is shown once more at the end.
void TranslateForm(QWidget* window, const QString& languageFile, bool showErrors);

// What a run leaves behind besides the texts it set.
struct FormLocalisation
{
    // The text TranslateForm shows with `showErrors`; empty when all went well.
    QString errorText;
    // "section/key" of every key the run looked for and did not find (such a
    // key empties its property; the delivered files are checked against it).
    QStringList missingKeys;
};

// TranslateForm without the closing error box and repaint.
FormLocalisation localiseForm(QWidget* window, const QString& languageFile);

// The components of a window in the order they are localised: its
// descendants in creation order (each object before its own children),
// including its actions and popup menus, excluding windows of their own
// (dialogs it opened) and what those hold.
QList<QObject*> windowComponents(QWidget* window);
