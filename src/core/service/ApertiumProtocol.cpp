/*
 * Speaks to an Apertium API server. languageRequests and offeredPairs turn its pair list into
 * service pairs; sourceCodes maps a job code to its codes, which also serve as targets.
 * translationRequest wraps each text in its own paragraph of one HTML form post, and translations
 * splits the translated markup back at the same tags. textSize counts the same wrapper, and no
 * request uses the key.
 */
#include "core/service/ApertiumProtocol.h"

#include "core/service/LanguageCodes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kParagraphStart = QStringLiteral("<p>");
const QString kParagraphEnd = QStringLiteral("</p>");

// The value is percent-encoded as UTF-8; the name goes as given.
QByteArray formField(const char* name, const QString& value)
{
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
}

} // namespace

QList<HttpRequest> ApertiumProtocol::languageRequests(const QUrl& address, const QString&) const
{
    // A single GET; offeredPairs reads only the first answer.
    return {HttpRequest{serviceEndpoint(address, QStringLiteral("/listPairs")), "GET", {{"Accept", "application/json"}}}};
}

std::optional<QList<ServicePair>> ApertiumProtocol::offeredPairs(const QList<QByteArray>& answers) const
{
    // Unparsable text, a non-object or a missing responseData all give a value that is not an
    // array, and so no pairs; no answer at all reads as an empty one.
    const QJsonValue data = QJsonDocument::fromJson(answers.value(0)).object().value(QStringLiteral("responseData"));
    if (!data.isArray())
        return std::nullopt;
    QList<ServicePair> pairs;
    // An entry without the language fields gives empty codes instead of being skipped.
    for (const QJsonValue& pair : data.toArray()) {
        pairs << ServicePair{pair[QStringLiteral("sourceLanguage")].toString(),
                             pair[QStringLiteral("targetLanguage")].toString()};
    }
    return pairs;
}

QStringList ApertiumProtocol::sourceCodes(const QString& jobCode) const
{
    const JobLanguage language = jobLanguage(jobCode);
    // A two-letter code goes through threeLetterCode, any other passes unchanged; with a region,
    // code_region comes first and the bare code after it as a fallback.
    const QString code = language.language.size() == 2 ? threeLetterCode(language.language) : language.language;
    if (language.region.isEmpty())
        return {code};
    return {code + u'_' + language.region, code};
}

qsizetype ApertiumProtocol::textSize(const QString& markup) const
{
    // The UTF-8 size of the paragraph the text becomes in q, tags included, before
    // percent-encoding.
    return (kParagraphStart + markup + kParagraphEnd).toUtf8().size();
}

HttpRequest ApertiumProtocol::translationRequest(const QUrl& address, const ServicePair& pair,
                                                 const QStringList& markups, const QString&) const
{
    // The paragraphs are joined with no separator; each keeps its own tags so that translations
    // can split them again.
    QString paragraphs;
    for (const QString& markup : markups)
        paragraphs += kParagraphStart + markup + kParagraphEnd;
    // formField also encodes the "|" between source and target; the fixed fields are appended as
    // they are.
    const QByteArray body = formField("langpair", pair.source + u'|' + pair.target) + '&'
                            + formField("q", paragraphs) + "&format=html&markUnknown=no";
    return HttpRequest{serviceEndpoint(address, QStringLiteral("/translate")),
                       "POST",
                       {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
                       body};
}

std::optional<QStringList> ApertiumProtocol::translations(const QByteArray& answer, qsizetype count,
                                                          QString& error) const
{
    // A missing responseData or translatedText gives an undefined value, which fails the string
    // check.
    const QJsonValue text = QJsonDocument::fromJson(answer)
                                .object()
                                .value(QStringLiteral("responseData"))[QStringLiteral("translatedText")];
    if (!text.isString()) {
        error = QStringLiteral("The answer holds no translated text.");
        return std::nullopt;
    }
    const QString paragraphs = text.toString();
    QStringList translated;
    // Each pass takes the text between the next <p> and the </p> after it, so "<p>a</p><p>b</p>"
    // gives "a" then "b"; text outside paragraphs is dropped, and a <p> without a closing tag ends
    // the loop.
    for (qsizetype at = 0;;) {
        const qsizetype start = paragraphs.indexOf(kParagraphStart, at);
        const qsizetype end = start < 0 ? -1 : paragraphs.indexOf(kParagraphEnd, start);
        if (end < 0)
            break;
        translated << paragraphs.mid(start + kParagraphStart.size(), end - start - kParagraphStart.size());
        at = end + kParagraphEnd.size();
    }
    // A count other than the number of texts sent fails the whole answer, so that no text is
    // matched to the wrong original.
    if (translated.size() != count) {
        error = countMismatch(translated.size(), count);
        return std::nullopt;
    }
    return translated;
}

QString ApertiumProtocol::errorMessage(const QByteArray& answer) const
{
    const QString explanation = jsonText(answer, QStringLiteral("explanation"));
    // Prefers the explanation field and falls back to message when jsonText finds it empty.
    return explanation.isEmpty() ? jsonText(answer, QStringLiteral("message")) : explanation;
}
