#pragma once

#include "TestTaxAuthorityComum.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The services of the test authority below (TestTaxAuthorityNFe::Servico).
enum class ServicoAutoridadeNFe {
    Status, Autorizacao, RetAutorizacao, Consulta, Inutilizacao, Evento, EventoNacional, Cadastro, CSC, Distribuicao,
};

// A stand-in for a state tax authority's NF-e services (homologation, state
// SP, layout 4.00) on the loopback HTTPS server of TestTaxAuthority. It works
// as the real one does:
// - each request is checked against its XSD schema (the official package)
//   and each signed element's XML-DSig signature is verified from outside
//   the program (libxml2 C14N, OpenSSL, certificate of the test CA);
// - the answers are the real documents: status 107; batch 103, then 105
//   while in processing and 104 with the protocols; protocols 100 (signed
//   protNFe), denials and rejections with their codes (204 duplicate, 539,
//   441 payment "99" without its description, 297, 213, 225...); situation
//   100, 101, 110/301/302 or 217; voiding 102 or 563; event batches 128
//   with 135, 136, 155 or a rejection per event; registry 111 or 259; CSC
//   150 to 152; distribution 137 or 138;
// - it keeps what it authorised, cancelled, corrected and voided, so a
//   situation query and a second send of the same invoice get the answer a
//   real authority gives.
//
// A test tells it what to answer with the setters below (reject or deny a
// key, keep a batch in processing, give a protocol with another digest,
// register a cancellation after the deadline, answer events in another
// order) and what to do to the next calls of a service (Programar: delay,
// process and drop the answer, or fail with an HTTP error). The program
// reaches it through the endpoint table that GravarTabelaServicos writes
// beside the executable, as it reaches a real authority.
class TestTaxAuthorityNFe : public TestTaxAuthorityComum<ServicoAutoridadeNFe> {
public:
    using Servico = ServicoAutoridadeNFe;

    // What happens to the next call of a service.
    struct Comportamento {
        // Answer this much later (the request is processed at once).
        int atrasoMs = 0;
        // Process the request, then close the connection without answering.
        bool descartarResposta = false;
        // Refuse the request with this HTTP status and a SOAP fault, without
        // processing it (0: answer normally).
        int falharComHttp = 0;
    };

    TestTaxAuthorityNFe();
    ~TestTaxAuthorityNFe();
    TestTaxAuthorityNFe(const TestTaxAuthorityNFe &) = delete;
    TestTaxAuthorityNFe &operator=(const TestTaxAuthorityNFe &) = delete;

    QString Url(Servico S) const;
    // The endpoint table "FiscalNFeServicos.ini": sections NFe and NFCe of
    // SP, AN, SVC-AN and SVC-RS, both environments, pointing here.
    QString TabelaServicos() const;
    void GravarTabelaServicos(const QString &Pasta) const;

    // Status answer (107 by default).
    void DefinirStatusServico(int cStat, const QString &xMotivo);
    // The use of this key is denied (the invoice is registered as denied).
    void Denegar(const QString &Chave, int cStat = 302);
    // The reason text of the authorisations (100).
    void DefinirMotivoAutorizacao(const QString &xMotivo);
    // Cancellations are registered after the deadline (155).
    void DefinirCancelamentoForaDoPrazo(bool Valor);
    // The event of this key and code (any sequence) gets this answer.
    void ForcarResultadoDeEvento(const QString &Chave, const QString &TpEvento, int cStat, const QString &xMotivo);
    // The answer entries of an event batch come in the reverse order.
    void InverterOrdemDasRespostasDeEventos(bool Valor);
    // The next Vezes calls of the service behave so.
    void Programar(Servico S, const Comportamento &C, int Vezes = 1);
    // Turns the schema and signature checks off (the benchmark measures the
    // program, not the authority).
    void DefinirConferencia(bool Conferir);

    // The server's time on the requests (TestTaxAuthority::TempoDeAtendimento).
    std::chrono::nanoseconds TempoDeAtendimento() const { return m_https->TempoDeAtendimento(); }

    // An invoice it holds.
    struct NotaRegistrada {
        QString chave;
        int cStat = 0;
        QString nProt;
        QString digVal;
        // "110110|1", "110111|1", ...
        QStringList eventos;
    };
    std::optional<NotaRegistrada> Nota(const QString &Chave) const;
    int QuantidadeDeNotas() const;
    // Voided ranges as "CNPJ|mod|serie|ini|fin".
    QStringList Inutilizacoes() const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
};
