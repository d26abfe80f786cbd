/*
 * Maps the service kinds to the names that settings use and back, gives each kind its default
 * limits, and builds the name under which a service's key is kept.
 */
#include "core/translate/ServiceEntry.h"

QString serviceKindName(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::Apertium: return QStringLiteral("apertium");
    case ServiceKind::LibreTranslate: return QStringLiteral("libretranslate");
    case ServiceKind::DeepL: return QStringLiteral("deepl");
    }
    return {};
}

std::optional<ServiceKind> serviceKindNamed(const QString& name)
{
    for (const ServiceKind kind : {ServiceKind::Apertium, ServiceKind::LibreTranslate, ServiceKind::DeepL}) {
        if (name.compare(serviceKindName(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

ServiceEntry defaultServiceEntry(ServiceKind kind, const QString& address)
{
    switch (kind) {
    // The fields in order are the request limit in bytes, the most texts per request, the parallel
    // requests, and, for DeepL, that a key is needed.
    case ServiceKind::Apertium: return {kind, address, 4000, 200, 2};
    case ServiceKind::LibreTranslate: return {kind, address, 5000, 50, 2};
    case ServiceKind::DeepL: return {kind, address, 60000, 50, 2, true};
    }
    // A kind without its own case falls back to Apertium's request limit with LibreTranslate's
    // text limit.
    return {kind, address, 4000, 50, 2};
}

QString serviceKeyName(const ServiceEntry& service)
{
    // The kind's name and the address joined by one blank, such as "deepl" followed by a blank and
    // the address.
    return serviceKindName(service.kind) + u' ' + service.address;
}
