#pragma once

#include "data/fiscal/EmitenteFiscal.h"
#include "data/fiscal/MontagemNFeVenda.h"
#include "fiscal/dfe/uFiscalMail.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <QString>
#include <QStringList>

#include <functional>

class NotaFiscal;

// The NF-e of one sale (OVN_VENDAS), from the sale to the authority and
// back: the issuing service that the issuing window ("Emissão Nota Fiscal
// Eletrônica") calls, usable without it. It configures its NF-e, DANFE and
// mail components from the database (the company, or the sale's series in
// multi-company mode), turns the sale into one signed and validated NF-e,
// records its key, sends it, records the answer on the sale and writes the
// DANFE; it consults, cancels, corrects by letter, voids the number and
// mails the invoice of the sale, recording on the sale what each operation
// changes (each record in a transaction of its own).
//
// What an operation has to say goes to the window's output as lines
// (AoEscrever, and Saida() after the operation, whether it ended or
// raised); an event's answer replaces the output (AoSubstituir). Failures
// raise with the message the user sees; a refusal before anything is done
// comes back as a text (the Recusa... operations), which the window shows.
class EmissaoNFeVenda {
public:
    explicit EmissaoNFeVenda(int IdVenda);
    ~EmissaoNFeVenda();
    EmissaoNFeVenda(const EmissaoNFeVenda &) = delete;
    EmissaoNFeVenda &operator=(const EmissaoNFeVenda &) = delete;

    TFiscalNFe FiscalNFe;
    TFiscalNFeDANFeRL FiscalNFeDANFeRL;
    TFiscalMail FiscalMail;

    // Where the DANFE and event PDF files go (the NF-e folder + "PDF" unless
    // set before Configurar).
    QString PastaPDF;
    // After an authorisation the DANFE also goes to the printer.
    bool ImprimirAposAutorizar = true;

    // Lines written to the output, as they come.
    std::function<void(const QStringList &Linhas)> AoEscrever;
    // The output replaced by this text (an event's answer).
    std::function<void(const QString &Texto)> AoSubstituir;
    // A call to the tax authority: its text while it runs (again whenever
    // the component's status changes), an empty text once it ended,
    // whatever way it ended.
    std::function<void(const QString &Texto)> AoChamar;

    // The steps of an emission, in their order (AoMudarFase).
    enum class Fase { LerVenda, Preencher, Assinar, Validar, Gravar, RegistrarChave, Enviar, Registrar, DANFE, Fim };
    std::function<void(Fase)> AoMudarFase;

    // Reads the issuer and the settings again and configures the components.
    void Configurar();

    int IdVenda() const { return m_idVenda; }
    const TEmitenteFiscal &Emitente() const { return m_emitente; }
    // The folder shared by the workstations for the NF-e files, with "/".
    const QString &PastaNFe() const { return m_pastaNFe; }
    // The lines the last operation wrote (after a replacement, its text first).
    const QStringList &Saida() const { return m_saida; }

    // The lines the window shows when it opens ("Nota Fiscal EXPORTAÇÃO"
    // for a client outside Brazil).
    QStringList AvisosAbertura();

    // "Emitir NFe": the sale becomes an authorised NF-e recorded on the
    // sale, its DANFE written. A sale whose key is recorded without an
    // answer is consulted first (and sent again only when the authority
    // does not know it); a processed sale raises, after writing the DANFE of
    // an authorised one whose PDF is missing.
    void Emitir(const TOpcoesNFeVenda &Opcoes);
    // "Visualizar NFe": the DANFE of the sale's NF-e in the preview; nothing
    // is signed, sent or recorded.
    void Visualizar(const TOpcoesNFeVenda &Opcoes);
    // "Verificar Conexão": the authority's service status.
    void VerificarConexao();

    // The recorded file of the sale's NF-e, empty when none is recorded.
    QString ArquivoNFeDaVenda();
    // Loads an NF-e (or nfeProc) file for the operations below; raises when
    // the file does not exist.
    void CarregarNFe(const QString &Arquivo);
    // Consults the loaded invoice ("Protocolo: ", the answer's reasons).
    void ConsultarNFe();
    // Consults the loaded invoice and writes its DANFE ("Imprimir NFe").
    void ReimprimirNFe();

    // Cancels the loaded invoice: the event sent, the output replaced by
    // the answer; when the authority registered it, the sale is cancelled
    // with its open instalments (the settled ones listed) and the event's
    // PDF written. False when the authority did not register it.
    bool Cancelar(int IdLote, const QString &Justificativa);

    // Why the sale's number cannot be voided (an authorised NF-e), empty
    // when it can.
    QString RecusaInutilizacao();
    // Voids the sale's number at the authority, marks the sale "I" and
    // writes the voiding's PDF.
    void Inutilizar(const QString &Justificativa);

    // Why this correction cannot be sent (no authorised NF-e, a text of
    // fewer than 15 characters), empty when it can.
    QString RecusaCartaCorrecao(const QString &Correcao);
    // Sends the correction letter; when the authority registered it, its
    // event file is recorded on the sale and returned; else empty.
    QString EnviarCartaCorrecao(const QString &Correcao);
    // The files of the sale's NF-e and of its recorded correction letter.
    struct ArquivosCartaCorrecao {
        QString NFe;
        QString Evento;
    };
    ArquivosCartaCorrecao CartaCorrecaoDaVenda();

    // Why the invoice cannot be mailed (no account of the user, no address
    // of the client), empty when it can.
    QString RecusaEmail();
    // Whether the sale has an NF-e key to mail; without one the output says
    // so.
    bool TemNFeParaEmail();
    // Mails the loaded invoice's XML and PDF to the client.
    void EnviarEmail();

private:
    class Chamada;
    class Operacao;

    Connection &Conexao() const;
    void Escrever(const QStringList &Linhas);
    void Substituir(const QString &Texto);
    void MostrarMotivos(const QString &RespostaXml);
    void MudarFase(Fase F);
    void StatusMudou();
    // The invoice list cleared and one invoice filled from the sale with the
    // window's options (its lines written).
    NotaFiscal &Preencher(const TDadosVendaNFe &Venda, const TOpcoesNFeVenda &Opcoes);

    // The recorded sale already went through the authority: its missing
    // DANFE written, then the refusal raised.
    [[noreturn]] void RecusarProcessada(const TNFeDaVenda &Gravada);
    // Signs, validates and writes the filled invoice, records its key and
    // sends it.
    void AssinarEEnviar(NotaFiscal &Nota);
    void EnviarNota(NotaFiscal &Nota);
    // The sale's recorded key: consulted, recorded when the authority holds
    // the invoice; false when the authority does not know it (send it).
    bool ConsultarChaveGravada(const QString &ArquivoXml);
    void RegistrarAutorizacao(NotaFiscal &Nota, const QString &Recibo);
    void ImprimirPDF(NotaFiscal &Nota);
    // The PDF the DANFE of that key is written to.
    QString ArquivoDANFE(const QString &Chave);
    void ImprimirEvento(bool Inutilizacao);

    int m_idVenda = 0;
    TEmitenteFiscal m_emitente;
    QString m_pastaNFe;
    QStringList m_saida;
    bool m_emChamada = false;
};
