#pragma once

#include "core/translate/ServiceEntry.h"
#include "core/service/ServiceResults.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <variant>

// The service options of "zovanta-cli translate".
struct ServiceOptions
{
    ServiceEntry service;
    QString from;
    QString to;
};

// Reads --service, --url, --from, --to and --parallel; an error text when
// they are wrong.
QString readServiceOptions(const QMap<QString, QString>& options, ServiceOptions& read);

// Translates the texts through the service, with Qt Network, and waits for
// the end. The key, where the service wants one, comes from the environment
// variable ZOVANTA_API_KEY.
std::variant<ServiceOutcome, ServiceFailure> translateTexts(const ServiceOptions& options, const QStringList& texts);

// The command line's words for a failed run.
QString failureText(const ServiceFailure& failure, const ServiceOptions& options);
