#pragma once

#include "gui/about/About.h"

class ProgramState;

// Zovanta's about box (window fAboutZOV): the generic about box with this
// program's texts, credits and translators, localised from the interface
// language file.
class TfAboutZOV : public TfAbout
{
    Q_OBJECT

public:
    explicit TfAboutZOV(const ProgramState& state, QWidget* parent = nullptr);

private:
    void FormCreate();
    QString message(const char* key) const;

    const ProgramState& m_state;
};

// The program history document for an interface language: the German one
// for "DE", the English one for any other code.
QString historyDocumentPath(const QString& programFolder, const QString& language);

// Opens the about box over `parent`, shows it modally and destroys it once it has closed.
void runAboutBox(const ProgramState& state, QWidget* parent);
