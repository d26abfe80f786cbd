#pragma once

#include <QString>

#include <optional>

// The translation services the program sends texts to itself.
enum class ServiceKind {
    Apertium,       // Apertium's API server (APY), mostly on the user's own computer
    LibreTranslate, // a LibreTranslate server, one's own or a public one
    DeepL           // DeepL's API, with a key
};

// The name a settings file and the command line use: "apertium", "libretranslate", "deepl".
QString serviceKindName(ServiceKind kind);
// The kind of that name, letter case aside; none for any other text.
std::optional<ServiceKind> serviceKindNamed(const QString& name);

// One service as the settings file describes it.
struct ServiceEntry
{
    ServiceKind kind = ServiceKind::Apertium;
    QString address;      // its base address, such as "http://127.0.0.1:2737"
    int requestLimit = 0; // the most one request carries: bytes of the texts as sent (UTF-8)
    int textLimit = 0;    // the most texts one request carries
    int parallel = 2;     // requests under way at once
    bool wantsKey = false; // the service takes texts only with the user's key

    bool operator==(const ServiceEntry& other) const
    {
        return kind == other.kind && address == other.address && requestLimit == other.requestLimit
               && textLimit == other.textLimit && parallel == other.parallel && wantsKey == other.wantsKey;
    }
};

// The entry for a service of `kind` at `address` with the limits it takes
// unless told otherwise. Apertium's server splits a longer request into
// pieces of 4 KiB (where it may cut inside a placeholder) and translates no
// more than ten of them; DeepL takes 50 texts and 128 KiB at most, and
// always wants a key.
ServiceEntry defaultServiceEntry(ServiceKind kind, const QString& address);

// The name a service's key is kept under in the desktop's secret store: the
// kind and the address, so that every entry of the same service finds it.
QString serviceKeyName(const ServiceEntry& service);
