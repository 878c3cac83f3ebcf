#pragma once

#include "TestCertificates.h"
#include "TestTaxAuthority.h"
#include "TestTaxAuthorityRespostas.h"
#include "TestTaxAuthorityXml.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <mutex>

// A rejection the test authority gives: its code and reason.
struct RecusaAutoridadeTeste {
    int cStat = 0;
    QString xMotivo;
};

// The entry of a table of service addresses (entries with `servico` and
// `caminho`) whose path is Caminho; null when none.
template <typename TEndereco, std::size_t N>
const TEndereco *EnderecoDoCaminho(const TEndereco (&Tabela)[N], const QByteArray &Caminho)
{
    for (const TEndereco &e : Tabela) {
        if (Caminho == e.caminho)
            return &e;
    }
    return nullptr;
}

// The entry of a table of service addresses for a service; the first one
// when the table lacks it.
template <typename TEndereco, std::size_t N, typename TServico>
const TEndereco &EnderecoDoServico(const TEndereco (&Tabela)[N], TServico Servico)
{
    for (const TEndereco &e : Tabela) {
        if (e.servico == Servico)
            return e;
    }
    return Tabela[0];
}

// What every test authority keeps, under `trava`, whatever the document
// kind: the server's certificates, how many receipt queries stay in
// processing, the keys to reject or to answer with another digest, and what
// it received and answered per service. The kind's state derives from it.
template <typename TServico> struct EstadoAutoridadeTeste {
    mutable std::mutex trava;
    QByteArray caPem;
    QByteArray chavePem;
    QByteArray certPem;
    int emProcessamento = 1;
    QHash<QString, RecusaAutoridadeTeste> rejeicoes;
    QStringList digestDivergente;
    QMap<TServico, int> chamadas;
    QMap<TServico, QList<QByteArray>> respostas;
    QStringList recusas;
    qint64 sequencia = 0;
    int nsu = 0;

    void Recusar(const QString &Texto) { recusas.append(Texto); }

    // The element's signature checked against the test CA: its digest and
    // the certificate's CNPJ go to Digest and Cnpj (when given); a failure
    // is recorded and gives the authority's rejection (290 for the
    // certificate, 297 for the signature), else no rejection.
    RecusaAutoridadeTeste ConferirAssinaturaContraCA(xmlNode *Elemento, QString *Digest, QString *Cnpj)
    {
        const AutoridadeXml::Assinatura a = AutoridadeXml::ConferirAssinatura(Elemento, caPem);
        if (Digest)
            *Digest = a.digestValue;
        *Cnpj = a.cnpjCertificado;
        if (a.erro.isEmpty())
            return {};
        Recusar(QStringLiteral("Assinatura de %1: %2").arg(AutoridadeXml::NomeLocal(Elemento), a.erro));
        if (a.certificadoInvalido)
            return {290, QStringLiteral("Rejeição: Certificado Assinatura inválido")};
        return {297, QStringLiteral("Rejeição: Assinatura difere do calculado")};
    }
};

// The public face every test authority shares over its loopback HTTPS
// server (TestTaxAuthority): the settings a test gives it and what it
// received and answered. The kind's class starts it with its state and
// answers the requests (m_https->DefinirAtendente).
template <typename TServico> class TestTaxAuthorityComum {
public:
    TestTaxAuthorityComum(const TestTaxAuthorityComum &) = delete;
    TestTaxAuthorityComum &operator=(const TestTaxAuthorityComum &) = delete;

    // PEM of the CA that issued the server certificate.
    QString ArquivoCA() const { return m_https->ArquivoCA(); }

    // Receipt queries of each batch answered 105 before its result (1 by
    // default; 0: the first query gets the result).
    void DefinirConsultasEmProcessamento(int Quantidade)
    {
        std::lock_guard<std::mutex> trava(m_comum->trava);
        m_comum->emProcessamento = Quantidade;
    }
    // The protocol of this key is a rejection.
    void Rejeitar(const QString &Chave, int cStat, const QString &xMotivo)
    {
        std::lock_guard<std::mutex> trava(m_comum->trava);
        m_comum->rejeicoes.insert(Chave, {cStat, xMotivo});
    }
    // The protocol of this key carries a digVal that is not its digest.
    void DivergirDigest(const QString &Chave)
    {
        std::lock_guard<std::mutex> trava(m_comum->trava);
        m_comum->digestDivergente.append(Chave);
    }

    // What it received and answered.
    int Chamadas(TServico S) const
    {
        std::lock_guard<std::mutex> trava(m_comum->trava);
        return m_comum->chamadas.value(S);
    }
    QList<TestTaxAuthority::Requisicao> Requisicoes() const { return m_https->Requisicoes(); }
    // The answer documents it sent for a service, in order (without the
    // SOAP envelope).
    QList<QByteArray> Respostas(TServico S) const
    {
        std::lock_guard<std::mutex> trava(m_comum->trava);
        return m_comum->respostas.value(S);
    }
    // Every problem found in the requests.
    QStringList Recusas() const
    {
        std::lock_guard<std::mutex> trava(m_comum->trava);
        return m_comum->recusas;
    }

protected:
    // Starts the server (open for a whole test run) with the test
    // certificates kept in the state.
    explicit TestTaxAuthorityComum(std::shared_ptr<EstadoAutoridadeTeste<TServico>> Estado)
        : m_comum(std::move(Estado))
    {
        TestTaxAuthority::Opcoes opcoes;
        opcoes.maxRequisicoes = 1 << 30;
        opcoes.vidaMaximaMs = 6 * 3600 * 1000;
        m_https = std::make_unique<TestTaxAuthority>(opcoes);
        const TestCertificates &certificados = TestCertificates::Instancia();
        m_comum->caPem = certificados.caPem;
        m_comum->chavePem = certificados.servidorChavePem;
        m_comum->certPem = certificados.servidorCertPem;
    }
    ~TestTaxAuthorityComum() { m_https->Parar(); }

    // Serves the requests. A path outside the table of service addresses,
    // or a request once the authority is gone, gets 404. Any other is
    // counted for its service and handled under the state's lock: Preparar
    // (state, address, request, answer) gives nothing when it answered the
    // request itself, else what Envelopar needs later; the message is then
    // read (one that cannot be read is recorded and gets a 500 fault), the
    // state's Atender writes the answer document, which is kept, and
    // Envelopar (that, address, document, answer) wraps it.
    template <typename TEstado, typename TEndereco, std::size_t N, typename TPreparar, typename TEnvelopar>
    void Servir(const std::shared_ptr<TEstado> &Estado, const TEndereco (&Tabela)[N], TPreparar Preparar,
                TEnvelopar Envelopar)
    {
        std::weak_ptr<TEstado> fraco = Estado;
        m_https->DefinirAtendente([fraco, &Tabela, Preparar, Envelopar](const TestTaxAuthority::Requisicao &requisicao) {
            TestTaxAuthority::Resposta resposta;
            std::shared_ptr<TEstado> estado = fraco.lock();
            const TEndereco *endereco = EnderecoDoCaminho(Tabela, requisicao.caminho);
            if (!estado || !endereco) {
                resposta.status = 404;
                resposta.corpo = RespostasSefaz::Falha(QStringLiteral("Serviço inexistente"));
                return resposta;
            }
            std::lock_guard<std::mutex> trava(estado->trava);
            estado->chamadas[endereco->servico] += 1;
            const auto preparo = Preparar(*estado, *endereco, requisicao, resposta);
            if (!preparo)
                return resposta;
            QString erro;
            const QByteArray mensagem = AutoridadeXml::MensagemDoEnvelope(requisicao.corpo, erro);
            AutoridadeXml::Doc doc = mensagem.isEmpty() ? AutoridadeXml::Doc() : AutoridadeXml::Ler(mensagem, &erro);
            if (!doc) {
                estado->Recusar(QStringLiteral("Envelope: ") + erro);
                resposta.status = 500;
                resposta.corpo = RespostasSefaz::Falha(QStringLiteral("Mensagem ilegível: ") + erro);
                return resposta;
            }
            const QByteArray documento = estado->Atender(endereco->servico, xmlDocGetRootElement(doc.get()), mensagem);
            estado->respostas[endereco->servico].append(documento);
            Envelopar(*preparo, *endereco, documento, resposta);
            return resposta;
        });
    }

    // The state given to the constructor.
    const std::shared_ptr<EstadoAutoridadeTeste<TServico>> &EstadoComum() const { return m_comum; }

    // Writes the endpoint table into the folder under that file name, as a
    // real installation holds the authority's table beside the program.
    static void GravarTabela(const QString &Pasta, const QString &Arquivo, const QString &Tabela)
    {
        QDir().mkpath(Pasta);
        TestCertificates::Gravar(QDir(Pasta).filePath(Arquivo), Tabela.toUtf8());
    }

    std::unique_ptr<TestTaxAuthority> m_https;

private:
    std::shared_ptr<EstadoAutoridadeTeste<TServico>> m_comum;
};
