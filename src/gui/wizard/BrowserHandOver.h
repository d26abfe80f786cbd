#pragma once

#include "core/translate/TextBlocks.h"
#include "gui/wizard/TextHandOver.h"

class ProgramState;
class QAction;
class QLabel;
class QPushButton;

// The wizard's controls that the browser route shows and runs.
struct BrowserControls
{
    QLabel* note = nullptr;  // step 2: what to do in the browser; the text file's path is added
    QLabel* block = nullptr; // step 2: which block is on the clipboard
    QAction* openTranslator = nullptr;
    QAction* takeBlock = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* takeButton = nullptr;
    QLabel* copyNote = nullptr; // step 3: copy the translated page to the clipboard
    QLabel* blocksIn = nullptr; // step 3 instead, once every block is in
};

// Hands the texts over through the web translator in the browser and the
// clipboard. The texts go over whole, as step 1 left them on the clipboard and
// in the text file, and the merge takes the copied translation from the
// clipboard. Texts longer than the translator takes at once go over block by
// block instead: each block on the clipboard in turn, its copied translation
// taken by itself when it has the block's number of lines (or with the take
// button), and the merge takes the blocks' translations.
class BrowserHandOver : public TextHandOver
{
    Q_OBJECT

public:
    BrowserHandOver(const BrowserControls& controls, const ProgramState& state, QObject* parent);

    void start(const HandOverJob& job) override;
    void showStep(int step) override;
    bool nextAllowed() const override;
    bool leave() override;
    void back() override;
    void cancel() override;
    QString translation() const override;
    QString translationProblem() const override;
    bool holdsTranslations() const override;

    // Opens the translator's page for the job's languages.
    void OpenTranslator();
    // Opens the translator for the blocks, with the offered block on the clipboard.
    void actOpenTranslatorExecute();
    // Takes the clipboard's text as the translation of the offered block.
    void actTakeBlockExecute();

private:
    bool inBlocks() const; // the texts go over block by block
    bool blocksTaken() const; // every block's translation is in: the merge takes them
    void offerBlock();
    void showBlock();
    void tookBlock();
    void clipboardChanged();
    QString message(const char* key) const;

    BrowserControls m_controls;
    const ProgramState& m_state;
    HandOverJob m_job;
    BlockTranslation m_blocks;
};
