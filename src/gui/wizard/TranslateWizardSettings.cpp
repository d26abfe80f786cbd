// What the wizard reads and keeps: its remembered lists (program names,
// separators, language codes), the translators, its window's place and its
// last choices in the settings file, and the job it opens and hands back.

#include "gui/wizard/TranslateWizard.h"

#include "core/app/ProgramState.h"
#include "core/settings/IniFile.h"
#include "core/translate/WizardLists.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "gui/widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Section of the settings file for the window's place and the Last* choices; the three list names
// below go to readNumberedList and writeNumberedList instead.
const QString kTranslate = QStringLiteral("TRANSLATE");
const WindowBounds kTranslateBounds{false, 50, 50, 649, 500};
const QString kLanguageList = QStringLiteral("TRANSLANG");
const QString kProgramList = QStringLiteral("TRANSPROGS");
const QString kSeparatorList = QStringLiteral("TRANSTRENNER");
// The first item of every remembered list: a blank that counts as empty.
const QString kBlankItem = QStringLiteral(" ");

// Fills a box with the blank first item followed by the values.
void fillList(QComboBox* box, const QStringList& values)
{
    // Index 0 is chosen so the box shows the blank until preselect runs; a remembered value that
    // is not in the list leaves it there.
    box->clear();
    box->addItem(kBlankItem);
    box->addItems(values);
    box->setCurrentIndex(0);
}

// Selects the remembered value when it is one of the items after the blank one.
void preselect(QComboBox* box, const QString& value)
{
    // An empty remembered value keeps the blank item. The search starts at 1, so the blank itself
    // is never matched, and a value absent from the list also leaves index 0.
    if (value.isEmpty())
        return;
    for (int index = 1; index < box->count(); ++index) {
        if (box->itemText(index) == value) {
            box->setCurrentIndex(index);
            return;
        }
    }
}

// Every item in list order, the blank at index 0 included; SaveSettings hands these and the
// current text to itemsWithText.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items.append(box->itemText(index));
    return items;
}

} // namespace

WindowBounds TfTranslate::storedBounds() const
{
    // Reads the same section that SaveSettings writes with writeWindowBounds, with
    // kTranslateBounds handed to readWindowBounds as well.
    return readWindowBounds(IniFile(m_state.settingsFilePath()), kTranslate, kTranslateBounds);
}

void TfTranslate::LoadSettings()
{
    const IniFile settings(m_state.settingsFilePath());
    // A settings file that failed is reported, but loading goes on, so every box still gets its
    // blank first item.
    if (!settings.ok())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));

    fillList(scbTrenner, readNumberedList(settings, kSeparatorList));
    // preselect has to come after fillList, which resets the index to the blank; each box below
    // keeps that order.
    preselect(scbTrenner, settings.readString(kTranslate, QStringLiteral("LastTrenner"), QString()));
    fillList(scbProgname, readNumberedList(settings, kProgramList));

    // One sorted list feeds both language boxes. Sorting without case gives de, EN, fr rather than
    // EN, de, fr.
    QStringList languages = readNumberedList(settings, kLanguageList);
    sortWithoutCase(languages);
    fillList(scbLang, languages);
    preselect(scbLang, settings.readString(kTranslate, QStringLiteral("LastLang"), QString()));
    fillList(scbLangDest, languages);
    preselect(scbLangDest, settings.readString(kTranslate, QStringLiteral("LastLangDest"), QString()));
    // m_translators must be filled before any translatorIndex call, here and in LoadJob, since the
    // index is looked up in it.
    m_translators = readTranslators(settings, m_state.sPathGT);
    {
        // Signals are blocked while the box is cleared and refilled, so handlers do not react to
        // the passing indices. The setCurrentIndex below is outside the block, so only that call
        // can notify.
        const QSignalBlocker filling(scbTranslator);
        scbTranslator->clear();
        for (const Translator& translator : m_translators)
            scbTranslator->addItem(translator.name);
    }
    scbTranslator->setCurrentIndex(
        translatorIndex(m_translators, settings.readString(kTranslate, QStringLiteral("LastTranslator"), QString())));

    // The wizard's texts are translated only when there is a language file. alignLabelColumns
    // comes last so it works on the texts the labels finally hold.
    if (m_state.hasLanguageFile())
        TranslateForm(this, m_state.sLangFile, false);
    alignLabelColumns();
}

void TfTranslate::SaveSettings()
{
    IniFile settings(m_state.settingsFilePath());
    writeWindowBounds(settings, kTranslate, windowBounds(this), false);
    settings.writeString(kTranslate, QStringLiteral("LastLang"), scbLang->currentText());
    settings.writeString(kTranslate, QStringLiteral("LastLangDest"), scbLangDest->currentText());
    settings.writeString(kTranslate, QStringLiteral("LastTrenner"), scbTrenner->currentText());
    settings.writeString(kTranslate, QStringLiteral("LastTranslator"), scbTranslator->currentText());

    // Both language boxes are stored as one list, merged by mergeLanguageCodes, because
    // LoadSettings fills both boxes from it.
    writeNumberedList(settings, kLanguageList,
                      mergeLanguageCodes(itemsWithText(itemsOf(scbLang), scbLang->currentText()),
                                         itemsWithText(itemsOf(scbLangDest), scbLangDest->currentText())));
    writeNumberedList(settings, kProgramList, itemsWithText(itemsOf(scbProgname), scbProgname->currentText()));
    writeNumberedList(settings, kSeparatorList, itemsWithText(itemsOf(scbTrenner), scbTrenner->currentText()));
    // A failed save is reported with the same message builder that LoadSettings uses.
    if (!settings.save())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));
}

void TfTranslate::LoadJob()
{
    // LoadSettings must run first: the edit texts are set directly, but the translator is looked
    // up in m_translators.
    const TrcTrans& job = openedJob;
    scbProgname->setEditText(job.sProgName);
    sedtRelease->setText(job.sProgVersion);
    scbLang->setEditText(job.sLangSrc);
    scbLangDest->setEditText(job.sLangDest);
    sedtPath->setText(job.sLangFileSrc);
    sedtPathDest->setText(job.sLangFileDest);
    // toInt gives 0 for a value that is not a number, and the spin box then holds 0 or its
    // minimum; storeJob writes the value back as a decimal string.
    sspnedtEmptyRowsDest->setValue(job.sEmptyRows.toInt());
    scbTrenner->setEditText(job.sTrenner);
    sedtNotTranslateBeginDest->setText(job.sStart);
    scbEncoding->setCurrentIndex(job.iEncoding);
    // Called directly because setCurrentIndex signals nothing when the box already shows the job's
    // encoding, and the controls that depend on it must still follow.
    scbEncodingChange();
    scbTranslator->setCurrentIndex(translatorIndex(m_translators, job.sTranslator));
    scbLineBreaks->setCurrentIndex(job.iLineBreaks);
}

void TfTranslate::storeJob()
{
    // Writes to finishedJob, not openedJob, so the job that LoadJob read stays as it was; every
    // field LoadJob sets is written back here.
    TrcTrans& job = finishedJob;
    job.sProgName = scbProgname->currentText();
    job.sProgVersion = sedtRelease->text();
    job.sLangSrc = scbLang->currentText();
    job.sLangFileSrc = sedtPath->text();
    job.sLangDest = scbLangDest->currentText();
    job.sLangFileDest = sedtPathDest->text();
    job.sEmptyRows = QString::number(sspnedtEmptyRowsDest->value());
    job.sTrenner = scbTrenner->currentText();
    job.sStart = sedtNotTranslateBeginDest->text();
    job.iEncoding = scbEncoding->currentIndex();
    job.sTranslator = scbTranslator->currentText();
    job.iLineBreaks = scbLineBreaks->currentIndex();
}
