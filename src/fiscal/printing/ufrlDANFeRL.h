#pragma once

#include "fiscal/printing/uCarimbosDANFe.h"
#include "fiscal/printing/uInformacoesAdicionaisDANFe.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTablePipeline.h"

#include <QImage>
#include <QList>

#include <functional>
#include <memory>

class TDesenhoDANFe;
class TFiscalNFeDANFeRL;
class TNFe;

// The base of the DANFE layouts: one object lays out the DANFE of one NF-e
// as a report (RLNFe) built in code, its items walked from a table of
// ready texts. The class operations print a list of NF-e as one job and
// write the PDF of one.
class TfrlDANFeRL {
public:
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL &) = delete;
    TfrlDANFeRL &operator=(const TfrlDANFeRL &) = delete;

    // The layout of the component's TipoDANFE for the NF-e, built.
    static std::unique_ptr<TfrlDANFeRL> Criar(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);
    // The DANFEs of the NF-e chained into one document, each paged from 1,
    // with the PDF information of the last.
    static ReportDocument Gerar(TFiscalNFeDANFeRL &DANFe, const QList<const TNFe *> &Notas);
    // Writes the DANFE of the NF-e to the file (PrepararFiltroPDF), with
    // title and keywords in its document information.
    static void SalvarPDF(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const QString &Arquivo);

    // "DANFE - Nota fiscal nº 000.001.234", keywords with number, issue
    // date, recipient, CNPJ and total.
    static ReportDocumentInfo InformacoesPDF(const TNFe &NFe);

    Report RLNFe;

protected:
    TfrlDANFeRL(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const QString &Titulo);
    // Lays the report out (called once, after construction).
    virtual void Montar() = 0;

    // Portrait 10 lines of 81 characters, 129 on continuation pages;
    // landscape 12, 142 and 204.
    void DefinirLimitesInformacoes(int Linhas, int Largura, int LarguraContinuacao);
    TInformacoesAdicionaisDANFe InformacoesAdicionais() const;
    // The status parts of the NF-e (cancelled printing, protocol status,
    // contingency).
    const TCarimbosDANFe &Carimbos() const { return m_carimbos; }
    // The printable width of the sheet, report pixels.
    double LarguraUtil() const;
    // A drawing helper on the band with the component's fonts.
    TDesenhoDANFe Desenho(ReportBand &Banda) const;

    // Where the content of a band lies across the page (report pixels): the
    // landscape leaves the first page's stub free; the others use the
    // printable width.
    struct TRegiao {
        double x;
        double w;
    };
    virtual TRegiao RegiaoPrimeiraPagina() const;
    virtual TRegiao RegiaoDemaisPaginas() const;
    using TMontagem = std::function<void(TDesenhoDANFe &d, double x, double w)>;
    // Builds the band's content in the room of the first page and, when it
    // differs, in the room of the others, each shown on its pages; `Extra`
    // runs too before the band prints.
    void MontarPorPagina(ReportBand &Banda, const TMontagem &Montar, Report::BandEvent Extra = {});

    // The parts that the portrait and the landscape share: the stamp band
    // and the contingency notice, the item titles ("CONTINUAÇÃO DOS ..." from
    // the second page on), the item lines with the separate additional
    // information, the continuation of the additional information and the
    // watermark. Each gives the height it takes.
    double MontarFaixas();
    double MontarCabecalhoItens(bool Paisagem);
    void MontarItens(bool Paisagem);
    void MontarContinuacao(const QStringList &Linhas);
    // The first page's additional data from (x, y) over w: the homologation
    // stamp, "INFORMAÇÕES COMPLEMENTARES" with the lines, "RESERVADO AO
    // FISCO", the printing date with the user and the credit text. Gives
    // its height.
    double MontarDadosAdicionais(TDesenhoDANFe &d, double x, double y, double w, const QStringList &Linhas);
    // The watermark at `TopoPrimeira` pixels from the band's top on the
    // first page, `TopoDemais` on the others.
    void MontarMarcaDagua(ReportBand &Banda, double TopoPrimeira, double TopoDemais);

    // The receipt stub's "RECEBEMOS DE ..." and its summary line (empty
    // without ExibeResumoCanhoto; TextoResumoCanhoto when set).
    QString TextoRecebemos() const;
    QString ResumoCanhoto() const;

    // Height of a block title over its boxes, pixels.
    static constexpr double AlturaTituloBloco = 12;
    // Points the landscape adds to field values.
    double fpAcrescimoValores = 0;

    const TNFe &fpNFe;
    TFiscalNFeDANFeRL &fpDANFe;
    // The logo of the component; null when it has none.
    QImage fpLogo;
    // The items as texts, the body pipeline of the report.
    ReportTablePipeline fpItens;
    static inline const QString PipelineItens = QStringLiteral("Itens");

private:
    TCarimbosDANFe m_carimbos;
    int m_limiteLinhas = 10;
    int m_largura = 81;
    int m_larguraContinuacao = 129;
};
