#pragma once

#include "fiscal/dfe/uFiscalDFeStatus.h"
#include "fiscal/nfe/fscConversaoNFe.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>

class Currency;
class TConfiguracoesNFe;
class TDANFeNFe;
class TEventoNFe;
class TNFe;
class TNotasFiscais;
class TWebServices;
class TinutNFe;

// What the component is doing, reported through OnStatusChange.
enum class TStatusFiscalNFe : unsigned char {
    stIdle = 0,
    stNFeStatusServico = 1,
    stNFeRecepcao = 2,
    stNfeRetRecepcao = 3,
    stNfeConsulta = 4,
    stNfeCancelamento = 5,
    stNfeInutilizacao = 6,
    stNFeRecibo = 7,
    stNFeCadastro = 8,
    stNFeEmail = 9,
    stNFeEvento = 11,
    stAdmCSCNFCe = 14,
    stDistDFeInt = 15,
    stEnvioWebService = 16,
};

// A document that a send left unconfirmed: an invoice rejected, left
// without a protocol or with a protocol refused, or an event the authority
// did not register. Callers get the list beside a true result, so a partial
// result is never taken for a whole one.
struct TDocumentoNaoConfirmado {
    QString chave;
    // The invoice number (nNF) or the event sequence (nSeqEvento).
    int numero = 0;
    // The event code for an event, empty for an invoice.
    QString tpEvento;
    int cStat = 0;
    QString xMotivo;
    // The protocol an invoice was refused with (digest mismatch), if any.
    QString nProt;
};
using TDocumentosNaoConfirmados = QList<TDocumentoNaoConfirmado>;

// Holder of an event request of its own.
class TCartaCorrecao {
public:
    TCartaCorrecao();
    ~TCartaCorrecao();
    TEventoNFe &CCe() { return *m_evento; }

private:
    std::unique_ptr<TEventoNFe> m_evento;
};

// The NF-e / NFC-e component: the invoice list, the event and voiding
// requests and the tax-authority services, with the operations the issuing
// window calls (send a batch, consult, send events) and the answers the
// framework asks of a document kind (schema names, model name, namespace).
// It also builds the NFC-e QR code and the DANFE's contingency data.
//
// One call at a time: a send, consult, event, voiding or any service call
// started while another one of the same component runs (from a handler that
// processes pending messages, or from another thread) is refused with
// EFiscalNFeException before it touches anything.
class TFiscalNFe : public TFiscalDFeStatus<TStatusFiscalNFe> {
public:
    TFiscalNFe();
    ~TFiscalNFe() override;

    TConfiguracoesNFe &Configuracoes();
    TNotasFiscais &NotasFiscais() { return *m_notasFiscais; }
    TCartaCorrecao &CartaCorrecao() { return *m_cartaCorrecao; }
    TEventoNFe &EventoNFe() { return *m_eventoNFe; }
    // The last range voided through WebServices().Inutiliza, request and
    // answer (what the voiding printout prints); a saved ProcInutNFe read
    // into its RetInutNFe prints the same.
    TinutNFe &InutNFe() { return *m_inutNFe; }
    TWebServices &WebServices() { return *m_webServices; }

    TDANFeNFe *DANFE() const { return m_danfe; }
    void SetDANFE(TDANFeNFe *AValue);


    using TFiscalDFe::LerServicoDeParams;

    QString GetNomeSchema(const QString &NomeServico) override;
    // "NFe" or "NFCe" after Geral.ModeloDF.
    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;
    void EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem = {},
                     const QStringList &sCC = {}, const QStringList &Anexos = {}, QIODevice *StreamAnexo = nullptr,
                     const QString &NomeAnexo = QString(), const QStringList &sReplyTo = {}) override;

    // Layout 3.10 or later, except model 65 at 3.10 in state 13.
    bool EhAutorizacao(TfscVersaoDF AVersao, int AModelo, int AUF) const;
    QString GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);
    QString GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
    // The version of the layout's service in the endpoint table, as "0.00".
    QString LerVersaoDeParams(TLayOut LayOutServico);
    // Endpoint of a layout for the configured state (or contingency
    // section), model, environment and layout version.
    void LerServicoDeParams(TLayOut LayOutServico, double &Versao, QString &URL, QString &Servico, QString &SoapAction);
    QString GetURLConsultaNFCe(int CUF, TfscTipoAmbiente ATipoAmbiente, double Versao);
    // The NFC-e QR code. Raises EFiscalNFeException when the NFC-e token
    // (CSC) or its id is not configured: no token is ever made up.
    QString GetURLQRCode(int CUF, TfscTipoAmbiente ATipoAmbiente, const QString &AChaveNFe, const QString &Destinatario,
                         const QDateTime &DataHoraEmissao, const Currency &ValorTotalNF, const Currency &ValorTotalICMS,
                         const QString &DigestValue, double Versao);
    // The 36 digits of the DANFE's contingency barcode.
    QString GerarDadosContingencia(const TNFe &FNFe) const;
    // Check digit of the 35 digits of the contingency data; false unless the
    // text holds exactly 35 digits.
    static bool Modulo11Contingencia(const QString &Texto, int &Digito);

    // Situation of a key, or of every loaded invoice when the key is empty.
    bool Consultar(const QString &AChave = QString());
    // Signs, validates and sends the loaded invoices; prints the confirmed
    // ones when asked. A true result may still leave invoices unconfirmed:
    // they are listed in NaoConfirmados (and in NaoConfirmadas()).
    bool Enviar(int ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false,
                TDocumentosNaoConfirmados *NaoConfirmados = nullptr);
    bool Enviar(const QString &ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false,
                TDocumentosNaoConfirmados *NaoConfirmados = nullptr);
    // Sends the events of EventoNFe; a true result may still leave events
    // refused, listed in NaoRegistrados.
    bool EnviarEvento(int idLote, TDocumentosNaoConfirmados *NaoRegistrados = nullptr);

    // The documents the last send (of invoices or events) left unconfirmed.
    const TDocumentosNaoConfirmados &NaoConfirmadas() const { return m_naoConfirmadas; }

    // Protocol status sets.
    static bool cStatConfirmada(int AValue);
    static bool cStatProcessado(int AValue);
    static bool cStatCancelado(int AValue);

    // Holds the component for one call; refuses a second one (see the class
    // comment). Taken by every public operation that reaches the services.
    class TChamada {
    public:
        explicit TChamada(TFiscalNFe &AFiscalNFe);
        ~TChamada();
        TChamada(const TChamada &) = delete;
        TChamada &operator=(const TChamada &) = delete;

    private:
        TFiscalNFe &m_fiscal;
    };

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;
    void Notification(TFiscalComponent *AComponent, TOperation Operation) override;

private:
    friend class TWebServices;
    void RecusarReenvioDeAutorizadas();
    bool ExecutarEnvio(const TChamada &Chamada, const QString &ALote, bool Imprimir, bool Sincrono, bool Zipado);
    bool ExecutarEnvioEvento(const TChamada &Chamada, int idLote);
    void PrepararEvento(const TChamada &Chamada, int Indice);

    std::unique_ptr<TNotasFiscais> m_notasFiscais;
    std::unique_ptr<TCartaCorrecao> m_cartaCorrecao;
    std::unique_ptr<TEventoNFe> m_eventoNFe;
    std::unique_ptr<TinutNFe> m_inutNFe;
    std::unique_ptr<TWebServices> m_webServices;
    TDANFeNFe *m_danfe = nullptr;
    // The printout's component, kept apart: a notification comes after the
    // printout's own destructor ran.
    TFiscalComponent *m_danfeComponente = nullptr;
    TDocumentosNaoConfirmados m_naoConfirmadas;
    std::atomic<bool> m_emChamada{false};
};
