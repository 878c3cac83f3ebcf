/*
 * Prints and saves DANFEs, event printouts and number-voiding printouts of the linked NF-e
 * component. Every print path goes through imprimirDocumento, which previews with MostraPreview or
 * else prints directly, optionally with a cancellable progress dialog. The PDF paths write one
 * file per note or event and set ArquivoPDF to all written names joined by CR-LF, empty when none.
 */
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/VisualizacaoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/ufrlDANFeEventoRLRetrato.h"
#include "fiscal/printing/ufrlDANFeRL.h"
#include "fiscal/printing/ufrmNFeDAInutRLRetrato.h"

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
    // EAN display is refused in the portrait layout, and SetTipoDANFE below clears it when
    // switching to portrait, so the flag stays off there in either order of the two setters.
    m_exibeEAN = AValue && TipoDANFE() != TfscTipoImpressao::tiRetrato;
}

void TFiscalNFeDANFeRL::SetTipoDANFE(TfscTipoImpressao AValue)
{
    TFiscalNFeDANFEClass::SetTipoDANFE(AValue);
    if (AValue == TfscTipoImpressao::tiRetrato)
        m_exibeEAN = false;
}

void TFiscalNFeDANFeRL::imprimirDocumento(ReportDocument Documento)
{
    ReportPrintOptions opcoes;
    TDFeReportFortes::AplicarImpressora(opcoes, *this);
    opcoes.jobName = Documento.info.title;
    if (MostraPreview) {
        VisualizacaoDANFe visualizacao(std::move(Documento), opcoes, DialogoImpressao, QApplication::activeWindow());
        visualizacao.exec();
        return;
    }
    std::unique_ptr<QProgressDialog> progresso;
    // The progress dialog needs a widget application, so a plain QCoreApplication instance prints
    // without it.
    if (MostraStatus && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        progresso = std::make_unique<QProgressDialog>(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0,
                                                      Documento.pageCount(), QApplication::activeWindow());
        progresso->setWindowTitle(QStringLiteral("DANFe"));
        progresso->setMinimumDuration(500);
        // Receives the 1-based sheet and the total, so sheet 3 of 5 shows 2 of 5 done, and returns
        // false once Cancelar is pressed. It captures progresso by reference, which holds because
        // printReport is called before this function returns.
        opcoes.onProgress = [&progresso](int folha, int folhas) {
            progresso->setMaximum(folhas);
            progresso->setValue(folha - 1);
            return !progresso->wasCanceled();
        };
    }
    printReport(Documento, opcoes, DialogoImpressao);
}

void TFiscalNFeDANFeRL::ImprimirDANFE(const TNFe *NFe)
{
    const QList<const TNFe *> notas = NFeDaChamada(NFe);
    if (!notas.isEmpty())
        imprimirDocumento(TfrlDANFeRL::Gerar(*this, notas));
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

struct TFiscalNFeDANFeRL::TEventoImpresso {
    const TInfEventoCollectionItem *evento = nullptr;
    const TNFe *nfe = nullptr;
};

QList<TFiscalNFeDANFeRL::TEventoImpresso> TFiscalNFeDANFeRL::EventosDaChamada(const TNFe *NFe) const
{
    QList<TEventoImpresso> eventos;
    if (!FiscalNFe())
        return eventos;
    // With a note given, carregadas stays empty, so every event is paired with that note. Without
    // one, each event gets the loaded note whose key digits equal its chNFe, or null when none
    // matches.
    const QList<const TNFe *> carregadas = NFe ? QList<const TNFe *>() : NFeDaChamada(nullptr);
    for (const TInfEventoCollectionItem &evento : FiscalNFe()->EventoNFe().Evento) {
        const TNFe *par = NFe;
        const QString chave = SomenteNumeros(evento.InfEvento.chNFe);
        for (const TNFe *nota : carregadas) {
            if (SomenteNumeros(nota->infNFe.Id) == chave) {
                par = nota;
                break;
            }
        }
        eventos.append({&evento, par});
    }
    return eventos;
}

void TFiscalNFeDANFeRL::ImprimirEVENTO(const TNFe *NFe)
{
    for (const TEventoImpresso &e : EventosDaChamada(NFe))
        imprimirDocumento(TfrlDANFeEventoRLRetrato::Criar(*this, *e.evento, e.nfe)->RLEvento.render());
}

void TFiscalNFeDANFeRL::ImprimirEVENTOPDF(const TNFe *NFe)
{
    SetArquivoPDF(QString());
    QStringList arquivos;
    for (const TEventoImpresso &e : EventosDaChamada(NFe)) {
        const QString arquivo =
            PathPDF() + SomenteNumeros(e.evento->InfEvento.Id) + QStringLiteral("-procEventoNFe.pdf");
        TfrlDANFeEventoRLRetrato::SalvarPDF(*this, *e.evento, e.nfe, arquivo);
        arquivos << arquivo;
    }
    SetArquivoPDF(arquivos.join(QStringLiteral("\r\n")));
}

void TFiscalNFeDANFeRL::ImprimirINUTILIZACAO(const TNFe *NFe)
{
    // Without a linked component nothing prints; with one, the component's voiding data is printed
    // and NFe is only passed along to the layout.
    if (FiscalNFe())
        imprimirDocumento(TfrmNFeDAInutRLRetrato::Criar(*this, FiscalNFe()->InutNFe(), NFe)->RLNFeInut.render());
}

void TFiscalNFeDANFeRL::ImprimirINUTILIZACAOPDF(const TNFe *NFe)
{
    // ArquivoPDF is cleared first, so without a component it stays empty.
    SetArquivoPDF(QString());
    if (!FiscalNFe())
        return;
    const TinutNFe &inutilizacao = FiscalNFe()->InutNFe();
    // The Id of the request, or of a saved proof read into the answer.
    const QString id = inutilizacao.Id.isEmpty() ? inutilizacao.RetInutNFe.Id : inutilizacao.Id;
    const QString arquivo = PathPDF() + SomenteNumeros(id) + QStringLiteral("-procInutNFe.pdf");
    TfrmNFeDAInutRLRetrato::SalvarPDF(*this, inutilizacao, NFe, arquivo);
    SetArquivoPDF(arquivo);
}
