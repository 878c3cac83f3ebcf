#pragma once

#include "platform/base/Exception.h"

#include <QByteArray>
#include <QString>

#include <optional>

// An address as the postal-code service gives it.
struct PostalAddress {
    QString postalCode; // cep, as the service writes it ("01001-000")
    QString street;     // logradouro
    QString complement; // complemento
    QString district;   // bairro
    QString city;       // localidade
    QString state;      // uf
    QString ibgeCode;   // ibge: the IBGE code of the city
};

// The service could not be asked, or answered with an error.
class EPostalCodeError : public Exception {
public:
    using Exception::Exception;
};

// Looks a Brazilian postal code (CEP) up at the public postal-code service:
// GET <scheme>://<server>/<the 8 digits>/xml/, whose XML answer holds the
// elements cep, logradouro, complemento, bairro, localidade, uf and ibge (or
// "erro" when the code has no address).
//
// HTTPS by default, with the server's certificate and name verified
// (against the system's roots, or the roots of `caFile` when set); plain
// HTTP only when the settings name it (a loopback service of the tests).
// Redirections are not followed and the answer is read up to 64 KB.
class PostalCodeClient {
public:
    struct Settings {
        QString scheme = QStringLiteral("https");
        // Host, optional port and path before the code.
        QString server = QStringLiteral("viacep.com.br/ws");
        QString caFile;
        int timeoutMs = 15000;
    };

    PostalCodeClient() = default;
    explicit PostalCodeClient(Settings settings) : m_settings(std::move(settings)) {}

    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }

    // The address of the code, which must be exactly 8 digits (Exception
    // otherwise, before anything is sent); nullopt when the service knows
    // no address for it. Raises EPostalCodeError when the service cannot be
    // reached, answers with an HTTP error or with something that is not its
    // XML.
    std::optional<PostalAddress> Lookup(const QString &digits) const;

    // The request's address for the code.
    QString UrlFor(const QString &digits) const;

    // Reads the service's XML answer: the address, or nullopt for an answer
    // with "erro" or without a postal code. EPostalCodeError when the text
    // is not well-formed XML.
    static std::optional<PostalAddress> ParseAnswer(const QByteArray &xml);

private:
    Settings m_settings;
};
