#include "gui/wizard/BrowserHandOver.h"

#include "core/app/ProgramState.h"
#include "core/lang/MessageText.h"
#include "core/translate/WizardLists.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/platform/Shell.h"
#include "gui/platform/SystemClipboard.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

BrowserHandOver::BrowserHandOver(const BrowserControls& controls, const ProgramState& state, QObject* parent)
    : TextHandOver(parent)
    , m_controls(controls)
    , m_state(state)
{
    connect(m_controls.openTranslator, &QAction::triggered, this, &BrowserHandOver::actOpenTranslatorExecute);
    connect(m_controls.takeBlock, &QAction::triggered, this, &BrowserHandOver::actTakeBlockExecute);
    connect(&ClipboardWatch::instance(), &ClipboardWatch::changed, this, &BrowserHandOver::clipboardChanged);
}

void BrowserHandOver::start(const HandOverJob& job)
{
    const bool wasInBlocks = m_blocks.inBlocks();
    m_job = job;
    m_blocks.start(m_job.texts, m_job.translator.characterLimit);
    // Texts that went in blocks and now fit go back on the clipboard whole,
    // as step 1 left them there.
    if (wasInBlocks && !m_blocks.inBlocks() && !m_job.texts.isEmpty())
        appClipboard().setText(m_blocks.wholeText());
}

void BrowserHandOver::showStep(int step)
{
    QLabel* note = m_controls.note;
    if (step == 2 && !note->text().contains(m_job.textFile))
        note->setText(note->text() + QStringLiteral("\r\n") + m_job.textFile);
    if (step == 2)
        offerBlock();
    const bool hasTexts = !m_job.texts.isEmpty();
    note->setVisible(hasTexts);
    m_controls.copyNote->setVisible(hasTexts && !blocksTaken());
    m_controls.blocksIn->setVisible(blocksTaken());
    showBlock();
}

bool BrowserHandOver::nextAllowed() const
{
    // Once blocks are taken, Next waits for the last of them.
    return !m_blocks.inBlocks() || m_blocks.currentBlock() == 0 || m_blocks.allTaken();
}

bool BrowserHandOver::leave()
{
    if (m_job.texts.isEmpty() || blocksTaken())
        return true;
    // Without blocks taken the texts go over whole, as a document.
    if (m_blocks.inBlocks())
        appClipboard().setText(m_blocks.wholeText());
    OpenTranslator(); // a browser that did not start is reported; the user may open the page himself
    return true;
}

void BrowserHandOver::back()
{
    // Back from the merge offers the last block again, to be taken anew.
    if (blocksTaken())
        m_blocks.stepBack();
}

void BrowserHandOver::cancel()
{
    // The browser runs on its own; nothing of it waits here.
}

QString BrowserHandOver::translation() const
{
    // On X11 the clipboard empties when the program it was copied from closes.
    return blocksTaken() ? m_blocks.translatedText() : appClipboard().text();
}

QString BrowserHandOver::translationProblem() const
{
    if (blocksTaken() || !m_blocks.isHandedOverText(appClipboard().text()))
        return QString();
    return message("MsgClipboardNotTranslated");
}

bool BrowserHandOver::holdsTranslations() const
{
    return m_blocks.inBlocks() && m_blocks.anyTaken();
}

void BrowserHandOver::OpenTranslator()
{
    const QString address = translatorAddress(m_job.translator.addressTemplate, m_state.sLang,
                                              m_job.sourceLanguage, m_job.destinationLanguage);
    // The address is not put on the clipboard: the texts to translate are there.
    if (!shellOpen(QUrl(address)))
        Q_EMIT failed(openFailedText(QUrl(address), AddressOnClipboard::TextsKept, m_state.sLangFile));
}

bool BrowserHandOver::blocksTaken() const
{
    return m_blocks.inBlocks() && m_blocks.allTaken();
}

void BrowserHandOver::offerBlock()
{
    if (m_blocks.inBlocks() && !m_blocks.allTaken())
        appClipboard().setText(m_blocks.currentText());
}

void BrowserHandOver::showBlock()
{
    const bool shown = m_blocks.inBlocks();
    m_controls.block->setVisible(shown);
    m_controls.openButton->setVisible(shown);
    m_controls.takeButton->setVisible(shown);
    if (!shown)
        return;
    const Translator& translator = m_job.translator;
    QString text = message("MsgBlocksNote").arg(translator.name).arg(translator.characterLimit) + QStringLiteral("\n\n");
    if (m_blocks.allTaken()) {
        text += message("MsgBlocksAllIn");
    } else {
        const TextBlock& block = m_blocks.current();
        text += message("MsgBlockOf").arg(m_blocks.currentBlock() + 1).arg(m_blocks.blockCount()) + u'\n'
                + message("MsgBlockChars").arg(block.characters);
        if (block.tooLong)
            text += u'\n' + message("MsgBlockTextTooLong").arg(block.first + 1).arg(translator.characterLimit);
    }
    m_controls.block->setText(text);
    m_controls.blocksIn->setText(message("MsgBlocksMerge"));
    m_controls.takeBlock->setEnabled(!m_blocks.allTaken());
    m_controls.openTranslator->setEnabled(!m_blocks.allTaken());
}

void BrowserHandOver::actOpenTranslatorExecute()
{
    offerBlock();
    OpenTranslator();
}

void BrowserHandOver::actTakeBlockExecute()
{
    if (!m_blocks.inBlocks() || m_blocks.allTaken())
        return;
    const QString translated = appClipboard().text();
    if (m_blocks.isHandedOverText(translated)) {
        ShowErrorMsg(message("MsgClipboardNotTranslated"));
        return;
    }
    if (!m_blocks.take(translated)) {
        const QString question = message("MsgBlockLinesDiffer")
                                     .arg(textLines(translated).size())
                                     .arg(m_blocks.current().count);
        // No: the block stays offered, back on the clipboard, for the user to
        // paste and copy its translation again.
        if (AskConfirmDefaultNo(question) != kIdYes) {
            offerBlock();
            return;
        }
        m_blocks.takeFitted(translated);
    }
    tookBlock();
}

void BrowserHandOver::clipboardChanged()
{
    // A copied translation with the block's number of lines is taken at once,
    // while step 2 shows the block; the texts this route put there are not
    // their translation.
    if (!m_blocks.inBlocks() || m_blocks.allTaken() || !m_controls.block->isVisible())
        return;
    const QString copied = appClipboard().text();
    if (m_blocks.isHandedOverText(copied) || !m_blocks.take(copied))
        return;
    tookBlock();
}

void BrowserHandOver::tookBlock()
{
    offerBlock();
    showBlock();
    const int taken = m_blocks.allTaken() ? int(m_job.texts.size()) : int(m_blocks.current().first);
    Q_EMIT progress(taken, int(m_job.texts.size()));
    Q_EMIT changed();
}

QString BrowserHandOver::message(const char* key) const
{
    return messageText(QLatin1String(key), m_state.sLangFile);
}
