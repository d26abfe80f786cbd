#pragma once

#include "core/service/ServiceResults.h"
#include "core/translate/Translators.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The texts of step 1 and what a route needs to hand them over.
struct HandOverJob
{
    QStringList texts;   // in marker order; none when every text was carried over
    QString textFile;    // where step 1 wrote them, one a line
    QString sourceLanguage;
    QString destinationLanguage;
    Translator translator; // the translator chosen on step 2
};

// Step 2's way of handing the texts to a translator and getting their
// translations back (the browser with the clipboard, or a translation
// service). The wizard's steps talk to a route through this alone: the route
// shows and runs its own controls on steps 2 and 3, and the merge takes its
// translation on step 3.
class TextHandOver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Takes the texts to hand over, after an extraction or with another
    // translator; whatever came back for the texts before is dropped. A route
    // without texts shows none of its controls.
    virtual void start(const HandOverJob& job) = 0;

    // The wizard shows step `step` (1 to 3): the route shows its controls as
    // its state is, and on step 2 offers the texts anew.
    virtual void showStep(int step) = 0;

    // Whether Next may leave step 2 now.
    virtual bool nextAllowed() const = 0;

    // Next on step 2: the route's part of moving on (the browser opens the
    // translator). False keeps the wizard on step 2.
    virtual bool leave() = 0;

    // The wizard went back from step 3 to step 2.
    virtual void back() = 0;

    // The wizard goes back to step 1 or closes: whatever still runs stops,
    // and nothing of it reaches the destination.
    virtual void cancel() = 0;

    // The translation for the merge: one line per text, in the texts' order.
    virtual QString translation() const = 0;

    // What the translator broke that the check of the merged file cannot
    // see, by the index of the text; a route that cannot tell has none.
    virtual QList<ServiceTextProblem> problems() const { return {}; }

    // Why translation() is no translation yet (the texts themselves, say);
    // empty when the merge may take it.
    virtual QString translationProblem() const { return QString(); }

    // Whether translations came back that a new start() would drop.
    virtual bool holdsTranslations() const { return false; }

Q_SIGNALS:
    // What nextAllowed() says may have changed.
    void changed();
    // `done` of `total` texts are translated.
    void progress(int done, int total);
    // Every translation came back by itself: the wizard goes on to step 3,
    // where the merge takes translation().
    void finished();
    // The hand-over failed: the wizard shows the message.
    void failed(const QString& message);
};
