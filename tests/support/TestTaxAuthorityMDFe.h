#pragma once

#include "TestTaxAuthorityComum.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The services of the test authority below (TestTaxAuthorityMDFe::Servico).
enum class ServicoAutoridadeMDFe { Status, Recepcao, RecepcaoSinc, RetRecepcao, Consulta, Evento, NaoEncerrados, Distribuicao };

// A stand-in for the shared authority's MDF-e services (homologation,
// layout 3.00) on the loopback HTTPS server of TestTaxAuthority. It works as
// the real one does:
// - each request must carry the SOAP header mdfeCabecMsg (cUF, versaoDados)
//   and is checked against its XSD schema (the official package, event
//   details included); each signed element's XML-DSig signature is verified
//   from outside the program (libxml2 C14N, OpenSSL, certificate of the
//   test CA);
// - the answers are the real documents: status 107; reception 103 (batch)
//   or 100 with the protocol (synchronous); receipts 105 while in
//   processing, then 104 with signed protMDFe protocols (100, 150 when
//   authorised late, or a rejection); situation 100, 101 (cancelled) or 132
//   (closed) with the registered events; events 135 or a rejection;
//   manifests not closed 111 or 112; distribution 137 or 138;
// - it keeps what it authorised, cancelled and closed, so a later query
//   gets the answer a real authority gives.
// The program reaches it through the endpoint table that
// GravarTabelaServicos writes beside the executable ("FiscalMDFeServicos.ini").
class TestTaxAuthorityMDFe : public TestTaxAuthorityComum<ServicoAutoridadeMDFe> {
public:
    using Servico = ServicoAutoridadeMDFe;

    TestTaxAuthorityMDFe();
    ~TestTaxAuthorityMDFe();
    TestTaxAuthorityMDFe(const TestTaxAuthorityMDFe &) = delete;
    TestTaxAuthorityMDFe &operator=(const TestTaxAuthorityMDFe &) = delete;

    QString Url(Servico S) const;
    // Every state's sections of both environments, sent to the shared
    // authority's sections, which point here.
    QString TabelaServicos() const;
    void GravarTabelaServicos(const QString &Pasta) const;

    // This key is authorised late (150).
    void AutorizarForaDoPrazo(const QString &Chave);
    // The next answer of the service is this raw text (the SOAP envelope
    // included), whatever the request.
    void ResponderUmaVez(Servico S, const QByteArray &Resposta);

    // A manifest it holds.
    struct ManifestoRegistrado {
        QString chave;
        // 100, 150, 101 (cancelled) or 132 (closed).
        int cStat = 0;
        QString nProt;
        QString digVal;
        // "110111|1", "110112|1", ...
        QStringList eventos;
    };
    std::optional<ManifestoRegistrado> Manifesto(const QString &Chave) const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
};
