#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TfMainZOV;

// The program's windows whose texts come from the interface language files.
// Each row opens its window the way the program does, so that it localises
// itself from the main window's language file. The window returned is the
// main window itself or a child of it, deleted with it. A new window adds
// its row here and its sections to every language file.
struct LocalisedWindow
{
    QString name; // the window's object name: the first part of its section names
    std::function<QWidget*(TfMainZOV& mainWindow)> open;
};

const QList<LocalisedWindow>& localisedWindows();
