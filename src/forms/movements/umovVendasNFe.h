#pragma once

#include "core/umstMaster.h"
#include "data/fiscal/EmissaoNFeVenda.h"

#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Emissão Nota Fiscal Eletrônica": the NF-e of the sale current in the
// Ovani data module. The issuing service of the data layer
// (data/fiscal/EmissaoNFeVenda.h) does the work: it turns the sale into an
// authorised NF-e recorded on the sale, prints, mails, consults, cancels,
// corrects by letter and voids. The window asks the user what an operation
// needs (files, justifications, questions), shows the service's output in
// "Retorno", and reads the sale again after each operation. While a call to
// the authority runs the window takes no input and the status bar
// (TmovVendasMensagem) names the call.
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
    int IdVenda() const { return m_emissao.IdVenda(); }
    // The issuing service of the sale (its settings: PastaPDF, where the
    // correction letter's file dialog also starts before any NF-e file was
    // opened; ImprimirAposAutorizar).
    EmissaoNFeVenda &Emissao() { return m_emissao; }
    // Opens a generated PDF for the user (the system's opener; tests record).
    std::function<void(const QString &)> AbrirPDF;

private:
    void Saida(const QStringList &Linhas);
    // A call to the authority starts or changes (its text) or ends (empty).
    void Chamada(const QString &Texto);
    // Runs an operation of the service; the sale is read again afterwards,
    // however it ended.
    template <typename Acao>
    auto Operacao(Acao &&Executar);
    TOpcoesNFeVenda Opcoes() const;
    // The correction-letter printout to a PDF the user names.
    void ImprimirCartaCorrecao(const QString &ArquivoNFe, const QString &ArquivoEvento);
    // The sale's NF-e file (or one the user picks) loaded into the service.
    bool CarregarXmlDaVenda();
    void AtualizarVenda();

    EmissaoNFeVenda m_emissao;
    bool m_emChamada = false;
    // The file last chosen in the window's open dialog.
    QString m_ultimoArquivoAberto;

public:
    // The service's components, under the window's component names.
    TFiscalNFe &FiscalNFe = m_emissao.FiscalNFe;
    TFiscalNFeDANFeRL &FiscalNFeDANFeRL = m_emissao.FiscalNFeDANFeRL;
    TFiscalMail &FiscalMail = m_emissao.FiscalMail;
};
