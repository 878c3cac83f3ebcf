#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/VisualizacaoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/ufrlDANFeRL.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

TFiscalNFeDANFeRL::TFiscalNFeDANFeRL() = default;

TFiscalNFeDANFeRL::~TFiscalNFeDANFeRL() = default;

QString TFiscalNFeDANFeRL::NomeClasse() const
{
    return QStringLiteral("TFiscalNFeDANFeRL");
}

void TFiscalNFeDANFeRL::SetExibeEAN(bool AValue)
{
    m_exibeEAN = AValue && TipoDANFE() != TfscTipoImpressao::tiRetrato;
}

void TFiscalNFeDANFeRL::SetTipoDANFE(TfscTipoImpressao AValue)
{
    TFiscalNFeDANFEClass::SetTipoDANFE(AValue);
    if (AValue == TfscTipoImpressao::tiRetrato)
        m_exibeEAN = false;
}

void TFiscalNFeDANFeRL::ImprimirDANFE(const TNFe *NFe)
{
    const QList<const TNFe *> notas = NFeDaChamada(NFe);
    if (notas.isEmpty())
        return;
    ReportDocument documento = TfrlDANFeRL::Gerar(*this, notas);
    ReportPrintOptions opcoes;
    TDFeReportFortes::AplicarImpressora(opcoes, *this);
    opcoes.jobName = documento.info.title;
    if (MostraPreview) {
        VisualizacaoDANFe visualizacao(std::move(documento), opcoes, DialogoImpressao,
                                       QApplication::activeWindow());
        visualizacao.exec();
        return;
    }
    std::unique_ptr<QProgressDialog> progresso;
    if (MostraStatus && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        progresso = std::make_unique<QProgressDialog>(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0,
                                                      documento.pageCount(), QApplication::activeWindow());
        progresso->setWindowTitle(QStringLiteral("DANFe"));
        progresso->setMinimumDuration(500);
        opcoes.onProgress = [&progresso](int folha, int folhas) {
            progresso->setMaximum(folhas);
            progresso->setValue(folha - 1);
            return !progresso->wasCanceled();
        };
    }
    printReport(documento, opcoes, DialogoImpressao);
}

void TFiscalNFeDANFeRL::ImprimirDANFEPDF(const TNFe *NFe)
{
    SetArquivoPDF(QString());
    QStringList arquivos;
    for (const TNFe *nota : NFeDaChamada(NFe)) {
        const QString arquivo = PathPDF() + SomenteNumeros(nota->infNFe.Id) + QStringLiteral("-nfe.pdf");
        TfrlDANFeRL::SalvarPDF(*this, *nota, arquivo);
        arquivos << arquivo;
    }
    SetArquivoPDF(arquivos.join(QStringLiteral("\r\n")));
}
