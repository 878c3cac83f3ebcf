#pragma once

#include "core/umstMaster.h"
#include "data/LeituraManifesto.h"
#include "fiscal/dfe/uFiscalMail.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class NotaFiscal;

// "Emissão Nota Fiscal Eletrônica": the NF-e of the sale current in the
// Ovani data module. The window configures its NF-e, DANFE and mail
// components from the database (the company, or the sale's series in
// multi-company mode), turns the sale into one signed and validated NF-e,
// sends it and records the answer on the sale as soon as a protocol is
// attached; then prints, mails, consults, cancels, corrects by letter and
// voids. While a call to the authority runs the window takes no input and
// the status bar (TmovVendasMensagem) names the call.
class TmovVendasNFe : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasNFe(QWidget *parent = nullptr);
    ~TmovVendasNFe() override;

    QPushButton *btnVerificar;
    QPushButton *btnEmitir;
    QPushButton *btnImprimir;
    QPushButton *btnEnviar;
    QPushButton *btnVisualizar;
    QPlainTextEdit *memSaida;
    QCheckBox *chkDevolucao;
    QCheckBox *chkComplementar;
    QLineEdit *edtReferencia;
    QPushButton *Button1;
    QLineEdit *edtCorrecao;
    QAction *Configurao1;
    QAction *ConsultarNotaFiscal1;
    QAction *CancelarNotaFiscal2;
    QAction *InutilizarNotaFiscal1;
    QAction *chkNormal;
    QAction *chkScan;
    QAction *aa1;
    QAction *ImprimirCartadeCorreo1;

    TFiscalNFe FiscalNFe;
    TFiscalNFeDANFeRL FiscalNFeDANFeRL;
    TFiscalMail FiscalMail;

    // Reads the issuer and the settings again and configures the components.
    void FormCreate();
    void FormShow() override;

    // "Emitir NFe" (Visualizar false) and "Visualizar NFe" (true).
    void btnEmitirClick(bool Visualizar);
    void btnVerificarClick();
    void btnImprimirClick();
    void btnEnviarClick();
    void Button1Click();
    void ImprimirCartadeCorreo1Click();
    void ConsultarNotaFiscal1Click();
    void CancelarNotaFiscal2Click();
    void InutilizarNotaFiscal1Click();
    void Configurao1Click();

    // The sale the window works on.
    int IdVenda() const { return m_idVenda; }
    // The folder shared by the workstations for the NF-e files.
    const QString &PastaNFe() const { return m_pastaNFe; }
    // Where the DANFE and event PDF files go, and where the correction
    // letter's file dialog starts before any NF-e file was opened.
    QString PastaPDF;
    // After an authorisation the DANFE also goes to the printer.
    bool ImprimirAposAutorizar = true;
    // Opens a generated PDF for the user (the system's opener; tests record).
    std::function<void(const QString &)> AbrirPDF;

private:
    class Chamada;
    void Saida(const QStringList &Linhas);
    void MostrarMotivos(const QString &RespostaXml);
    void StatusMudou();
    void RegistrarAutorizacao(NotaFiscal &Nota, const QString &Recibo);
    // Sends the loaded invoice and records its answer; a send without an
    // answer is followed by a situation query before anything is said.
    void EnviarNota(NotaFiscal &Nota);
    // The sale's recorded key: consulted, recorded when the authority holds
    // the invoice; false when the authority does not know it (send it).
    bool ConsultarChaveGravada(const QString &ArquivoXml);
    void ImprimirPDF(NotaFiscal &Nota);
    void ImprimirEvento(bool Inutilizacao);
    // The correction-letter printout to a PDF the user names.
    void ImprimirCartaCorrecao(const QString &ArquivoNFe, const QString &ArquivoEvento);
    bool CarregarXmlDaVenda();
    void AtualizarVenda();

    int m_idVenda = 0;
    bool m_multiEmpresa = false;
    TEmitenteManifesto m_emitente;
    QString m_pastaNFe;
    // The file last chosen in the window's open dialog.
    QString m_ultimoArquivoAberto;
};
