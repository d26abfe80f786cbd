/*
 * Reads the translate command's service options, runs one translation through a service over the
 * network while the caller waits, and words a failed run for the command line. readServiceOptions
 * fills a ServiceOptions, and translateTexts then takes it. failureText takes the same options
 * again to name the two languages in an unsupported-pair message.
 */
#include "cli/ServiceCommand.h"

#include "core/service/ServiceTranslation.h"
#include "gui/update/NetworkTransfer.h"

#include <QEventLoop>
#include <QUrl>
#include <cstdio>

namespace {

// The environment variable the key is read from; failureText names it too, so a refused key points
// to where it came from.
const char kKeyVariable[] = "ZOVANTA_API_KEY";

} // namespace

QString readServiceOptions(const QMap<QString, QString>& options, ServiceOptions& read)
{
    const QString kindName = options.value(QStringLiteral("service"));
    const std::optional<ServiceKind> kind = serviceKindNamed(kindName);
    if (!kind)
        return QStringLiteral("unknown service \"%1\"; apertium, libretranslate or deepl").arg(kindName);
    const QUrl address(options.value(QStringLiteral("url")), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()
        || (address.scheme() != u"http" && address.scheme() != u"https"))
        return QStringLiteral("--url needs an http or https address, such as http://127.0.0.1:2737");
    // The entry starts from the kind's defaults with the address as QUrl writes it back; only
    // parallel is then overridden, and only when given.
    read.service = defaultServiceEntry(*kind, address.toString());
    if (options.contains(QStringLiteral("parallel"))) {
        bool isNumber = false;
        // toInt sets isNumber false for "two" or an empty value; "0" and "-3" read as numbers but
        // fail the range check.
        read.service.parallel = options.value(QStringLiteral("parallel")).toInt(&isNumber);
        if (!isNumber || read.service.parallel < 1)
            return QStringLiteral("--parallel needs a whole number of 1 or more");
    }
    // The language codes are only trimmed here; they are not checked against any list.
    read.from = options.value(QStringLiteral("from")).trimmed();
    read.to = options.value(QStringLiteral("to")).trimmed();
    return {};
}

std::variant<ServiceOutcome, ServiceFailure> translateTexts(const ServiceOptions& options, const QStringList& texts)
{
    ServiceTranslation run([](QObject* parent) { return zovantaCreateNetworkTransfer(parent); });
    std::variant<ServiceOutcome, ServiceFailure> result;
    // A local event loop turns the asynchronous run into a blocking call: finished or failed
    // stores its value in result and quits the loop. The loop is the connections' context, so they
    // end with it.
    QEventLoop loop;
    QObject::connect(&run, &ServiceTranslation::finished, &loop, [&](const ServiceOutcome& outcome) {
        result = outcome;
        loop.quit();
    });
    QObject::connect(&run, &ServiceTranslation::failed, &loop, [&](const ServiceFailure& failure) {
        result = failure;
        loop.quit();
    });
    // A retry only prints a note on stderr and leaves the loop running; a delay of 1500 ms prints
    // as "1.5 s".
    QObject::connect(&run, &ServiceTranslation::retrying, &loop, [](int attempt, int delayMs) {
        std::fprintf(stderr, "zovanta-cli: the service asks to wait; sending again in %.1f s (retry %d of %d)\n",
                     delayMs / 1000.0, attempt, ServiceTranslation::kMaxRetries);
    });
    // The key is read from the environment at this moment; an unset variable gives an empty key.
    run.start(options.service, ServiceJob{options.from, options.to, texts, qEnvironmentVariable(kKeyVariable)});
    loop.exec();
    return result;
}

QString failureText(const ServiceFailure& failure, const ServiceOptions& options)
{
    QString what;
    switch (failure.kind) {
    case ServiceFailureKind::Unsupported:
        what = QStringLiteral("the service does not translate %1 to %2; it offers %3")
                   .arg(options.from, options.to, failure.detail);
        break;
    case ServiceFailureKind::KeyRefused:
        what = QStringLiteral("the service refused the key (from %1): %2")
                   .arg(QString::fromLatin1(kKeyVariable), failure.detail);
        break;
    case ServiceFailureKind::QuotaUsedUp:
        what = QStringLiteral("the quota of the key is used up: %1").arg(failure.detail);
        break;
    case ServiceFailureKind::Refused:
        what = QStringLiteral("the service refused the texts: %1").arg(failure.detail);
        break;
    case ServiceFailureKind::NoAnswer:
        // For NoAnswer the detail is placed as the number of seconds waited.
        what = QStringLiteral("the service did not answer within %1 seconds").arg(failure.detail);
        break;
    case ServiceFailureKind::Transfer:
        what = QStringLiteral("no answer from the service: %1").arg(failure.detail);
        break;
    case ServiceFailureKind::BadAnswer:
        what = QStringLiteral("the service's answer cannot be read: %1").arg(failure.detail);
        break;
    case ServiceFailureKind::Cancelled:
        what = QStringLiteral("cancelled");
        break;
    }
    // Every failure also says how far the run got, e.g. "...; 12 of 40 texts were translated, none
    // was merged...", since a failed run merges nothing.
    return QStringLiteral("%1; %2 of %3 texts were translated, none was merged and the destination keeps its markers")
        .arg(what)
        .arg(failure.done)
        .arg(failure.total);
}
