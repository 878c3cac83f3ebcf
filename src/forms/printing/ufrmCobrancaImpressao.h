#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTablePipeline.h"

struct ContaCreditoCobranca;
class FiltroEscolha;
class FiltroPar;
class FiltroPeriodo;
class QCheckBox;

// "Impressão de Cobrança": the open receivables of a document (or of a due
// period and current account) as bank slips, carnês, forms, receipts or
// duplicatas, through the preview or as a PDF slip by e-mail. The sales
// window sets the settings below and calls Executar() without showing it.
class TfrmCobrancaImpressao : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TfrmCobrancaImpressao(QWidget *parent = nullptr);
    ~TfrmCobrancaImpressao() override;

    // Settings of the run (the caller's).
    int IdRecebimento = 0;
    int IdLancamento = 0;
    QString Origem;
    QChar Selecao = u'F';  // 'F' by document or receivable, 'S' by due period and account
    QChar Saida = u'I';    // 'I' preview, 'E' PDF by e-mail
    QChar Tipo = u'C';     // 'C' cobrança, 'D' duplicata
    QString Destinatario;
    QString Assunto;
    QString Corpo;
    // Where the e-mailed slips are written: "boletos" beside the program.
    QString PastaBoletos;

    FiltroPeriodo *periodo;
    QCheckBox *chkContraApresentacao;
    FiltroPar *cliente;
    FiltroEscolha *contaCorrente;
    FiltroPar *centroCusto;
    QCheckBox *chkComprovante;

    Query qryCobranca;
    Query qryConta;
    ReportTablePipeline pplCobranca;
    Report repCobrancaFormulario{QStringLiteral("Cobrança Formulário")};
    Report repCobrancaCarne{QStringLiteral("Cobrança Carnê")};
    Report repCobrancaBoleto{QStringLiteral("Cobrança Boleto")};
    Report repCobrancaRecibo{QStringLiteral("Cobrança Recibo")};
    Report repCobrancaDuplicata{QStringLiteral("Cobrança Duplicata")};
    Report repComprovante{QStringLiteral("Cobrança Comprovante de Entrega")};

    void btnVisualizarClick() override;

private:
    void abrirCobrancas();
    void imprimir(const ContaCreditoCobranca &conta);
    void enviarPorEmail(const ContaCreditoCobranca &conta);
};
