/*
 * Prints the report of an electronic correction letter from two XML files, the note and its
 * correction event. Gerar reads both files first. It then sets up the A4 page and draws
 * everything, through TDesenhoCCe, into one title band the height of the page. TDesenhoCCe places
 * labels and boxes in millimetres and gives each item its own name, and values are read with
 * LerValor under comma-separated group paths. Executar renders through Gerar and then, depending
 * on the output set by DefinirSaida, writes a PDF, opens a preview or prints. MascararValorCCe
 * lays digit strings into fixed masks for the series, number, key, CNPJ, CPF and CEP.
 */
#include "fiscal/printing/uCCeImp.h"

#include "fiscal/printing/VisualizacaoDANFe.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportSection.h"
#include "platform/report/ReportTextMeasure.h"
#include "platform/report/ReportUnits.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>

namespace {

// Paths of the values, matched in lower case.
const QString grupoEventoCCe = QStringLiteral("ProcEventoNFe,evento,infevento");
// Event fields are read under infevento and its details under detEvento. The authority's answer
// comes from retevento's infevento, and the note's id and ide from the nfeproc paths.
const QString grupoDetalheCCe = QStringLiteral("ProcEventoNFe,evento,infevento,detEvento");
const QString grupoRetornoCCe = QStringLiteral("ProcEventoNFe,retevento,infevento");
const QString grupoInfNFeCCe = QStringLiteral("nfeproc,nfe,infnfe");
const QString grupoIdeCCe = QStringLiteral("nfeproc,nfe,infnfe,ide");

enum class TAlinhamentoCCe { Esquerda, Direita, Centro };

// Draws the page in millimetres from the sheet's top-left corner, texts
// placed by their baseline as the letter's layout gives them.
class TDesenhoCCe {
public:
    // LarguraCaneta is the line width of the boxes, converted by ReportUnits::px in Quadro.
    TDesenhoCCe(ReportBand &Banda, double LarguraCaneta) : m_banda(Banda), m_caneta(LarguraCaneta) {}

    ReportItemLabel &Texto(double x, double Linha, const QString &Texto, double Tamanho, bool Negrito = false,
                           TAlinhamentoCCe Alinhamento = TAlinhamentoCCe::Esquerda, double Limite = 0)
    {
        // The text is measured with the same font it is drawn with, so the computed widths match
        // the print.
        const ReportFont fonte(QStringLiteral("Arial"), Tamanho, Negrito);
        const ReportTextMeasure &medida = ReportTextMeasure::of(fonte);
        QString texto = Texto;
        // A text limited to a width loses characters at its end until it fits.
        while (Limite > 0 && !texto.isEmpty() && medida.width(texto) > Limite)
            texto.chop(1);
        // The label is sized to the measured text plus half a unit. By the alignment, x becomes
        // its left edge, right edge or centre, and its top is the baseline Linha minus the font's
        // ascent.
        const double largura = medida.width(texto) + 0.5;
        double esquerda = x;
        if (Alinhamento == TAlinhamentoCCe::Direita)
            esquerda = x - largura;
        else if (Alinhamento == TAlinhamentoCCe::Centro)
            esquerda = x - largura / 2;
        auto &rotulo = m_banda.add<ReportItemLabel>(proximoNome(), QRectF(esquerda, Linha - medida.ascent(), largura,
                                                                          medida.lineSpacing()));
        rotulo.caption = texto;
        rotulo.font = fonte;
        return rotulo;
    }

    // Takes the left, top, right and bottom edges, not a width and height.
    void Quadro(double l, double t, double r, double b)
    {
        auto &quadro = m_banda.add<ReportItemShape>(proximoNome(), QRectF(l, t, r - l, b - t));
        quadro.pen.width = ReportUnits::px(m_caneta);
    }

    // Section titles are 10-point bold at the 10 mm margin, on the given baseline.
    void Secao(double Linha, const QString &Titulo) { Texto(10, Linha, Titulo, 10, true); }

    // A box with its caption at the top and its value on its bottom line.
    void Campo(double l, double t, double r, double b, const QString &Legenda, const QString &Valor, bool Centrado)
    {
        // The caption is 6-point near the top. The value is clipped to the box width less 2 and
        // sits on a baseline 1 unit above the bottom edge, either centred or from the left.
        Quadro(l, t, r, b);
        Texto(l + 1, t + 3, Legenda, 6);
        if (Centrado)
            Texto((l + r) / 2, b - 1, Valor, 10, false, TAlinhamentoCCe::Centro, r - l - 2);
        else
            Texto(l + 1, b - 1, Valor, 10, false, TAlinhamentoCCe::Esquerda, r - l - 2);
    }

    // A box of wrapped text on at most `Linhas` lines spread over its
    // height; the filler, repeated, fills the lines the text leaves free.
    void CaixaTexto(double l, double t, double r, double b, const QString &Legenda, const QString &Texto,
                    const QString &Enchimento, int Linhas)
    {
        Quadro(l, t, r, b);
        if (!Legenda.isEmpty())
            this->Texto(l + 1, t + 3, Legenda, 6);
        const ReportFont fonte(QStringLiteral("Arial"), 10);
        // The filler is repeated 100 times per line, so wrapping always yields at least Linhas
        // lines; only the first Linhas are drawn.
        const QStringList linhas =
            ReportTextMeasure::of(fonte).wrap(Texto + Enchimento.repeated(100 * Linhas), r - l - 4);
        // Lines are spread evenly over the height less 4. The correction box, from 169 to 227 with
        // 13 lines, steps (58 - 4) / 13, about 4.15.
        const double passo = (b - t - 4) / Linhas;
        for (int i = 0; i < Linhas && i < linhas.size(); ++i)
            this->Texto(l + 2, t + 2 + (i + 1) * passo - 1, linhas[i], 10);
    }

private:
    // Names are "cce_" plus the band's item count plus one. Items are only added here, so each
    // name is new.
    QString proximoNome() { return QStringLiteral("cce_%1").arg(m_banda.items.size() + 1); }

    ReportBand &m_banda;
    double m_caneta;
};

// "2018-10-05T17:34:36-03:00" as "05/10/2018 17:34:36" (by position).
QString dataHoraCCe(const QString &Valor)
{
    // Text shorter than a date is returned unchanged. From 19 characters on, the 8-character time
    // at position 11 is added, and anything after it, such as the offset, is dropped.
    if (Valor.size() < 10)
        return Valor;
    QString texto = Valor.mid(8, 2) + u'/' + Valor.mid(5, 2) + u'/' + Valor.left(4);
    if (Valor.size() >= 19)
        texto += u' ' + Valor.mid(11, 8);
    return texto;
}

QString ambienteCCe(const QString &tpAmb)
{
    // Codes 1 and 2 get their descriptions; any other code is repeated, as in "3 - 3".
    if (tpAmb == QStringLiteral("1"))
        return tpAmb + QStringLiteral(" - PRODUÇÃO");
    if (tpAmb == QStringLiteral("2"))
        return tpAmb + QStringLiteral(" - HOMOLOGAÇÃO - SEM VALOR FISCAL");
    return tpAmb + QStringLiteral(" - ") + tpAmb;
}

}  // namespace

QString MascararValorCCe(const QString &Valor, const QString &Mascara)
{
    // The mask is filled from the right. Each "0" takes the next character of Valor counting from
    // its end, or "0" once Valor runs out. A "#" becomes a space, and any other character stays.
    // "1234" in "000.000.000" gives "000.001.234", and characters beyond the mask's zeros are lost
    // from the left of Valor.
    QString resultado = Mascara;
    qsizetype proximo = Valor.size() - 1;
    for (qsizetype i = Mascara.size() - 1; i >= 0; --i) {
        if (Mascara[i] == u'0')
            resultado[i] = proximo >= 0 ? Valor[proximo--] : QChar(u'0');
        else if (Mascara[i] == u'#')
            resultado[i] = u' ';
    }
    return resultado;
}

void TCCeImp::DefinirSaida(int Tipo, const QString &Nome)
{
    // These are only stored here; Executar uses them.
    m_saida = Tipo;
    m_nomeSaida = Nome;
}

void TCCeImp::RaveBeforePrint(ReportPageSetup &Pagina) const
{
    // A4 landscape or portrait, chosen by m_paisagem.
    Pagina = m_paisagem ? ReportPageSetup::a4Landscape(0) : ReportPageSetup::a4Portrait(0);
}

void TCCeImp::RavePrint(ReportBand &Banda) const
{
    TDesenhoCCe d(Banda, 1);
    // Shortcuts that read one field from the event file, each under its own group.
    const auto ev = [this](const QString &Nome) { return m_evento.LerValor(grupoEventoCCe, Nome); };
    const auto det = [this](const QString &Nome) { return m_evento.LerValor(grupoDetalheCCe, Nome); };
    const auto ret = [this](const QString &Nome) { return m_evento.LerValor(grupoRetornoCCe, Nome); };

    // In the test environment only, a grey watermark is drawn at 45 degrees. 0.7071 is cos 45°, so
    // the midpoint of a 240-long diagonal from (25, 230) is about (109.9, 145.1). The label is
    // then made 240 wide and centred there, so that rotating it about its centre lays it on that
    // diagonal.
    if (ev(QStringLiteral("tpAmb")) == QStringLiteral("2")) {
        // The diagonal from (25, 230) up to the right, turned about its centre.
        const double comprimento = 240;
        auto &marca = d.Texto(25, 230, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 25);
        marca.font.color = QColor(0xC0, 0xC0, 0xC0);
        marca.rotation = 45;
        const QPointF centro(25 + comprimento / 2 * 0.7071, 230 - comprimento / 2 * 0.7071);
        marca.rect = QRectF(centro.x() - comprimento / 2, centro.y() - marca.rect.height() / 2, comprimento,
                            marca.rect.height());
    }

    d.Quadro(10, 10, 200, 28);
    d.Texto(105, 17, QStringLiteral("RELATÓRIO DE CARTA DE CORREÇÃO ELETRÔNICA"), 16, true, TAlinhamentoCCe::Centro);
    d.Texto(105, 22,
            QStringLiteral("Este relatório não tem valor fiscal e é uma simples representação da CCe indicada abaixo."),
            10, false, TAlinhamentoCCe::Centro);
    d.Texto(105, 26,
            QStringLiteral("CONSULTE A AUTENTICIDADE DA CARTA DE CORREÇÃO ELETRÔNICA NO SITE DA SEFAZ AUTORIZADORA."),
            10, false, TAlinhamentoCCe::Centro);

    d.Secao(37, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    d.Campo(10, 38, 22, 46, QStringLiteral("SÉRIE"), MascararValorCCe(m_nfe.LerValor(grupoIdeCCe, QStringLiteral("serie")), QStringLiteral("000")), true);
    d.Campo(22, 38, 76, 46, QStringLiteral("NÚMERO DA NOTA FISCAL ELETRÔNICA"),
            MascararValorCCe(m_nfe.LerValor(grupoIdeCCe, QStringLiteral("nNF")), QStringLiteral("000.000.000")), true);
    // The id's first three characters are dropped, and the 44 that follow are grouped in fours.
    d.Campo(76, 38, 200, 46, QStringLiteral("CHAVE DE ACESSO"),
            MascararValorCCe(m_nfe.LerValor(grupoInfNFeCCe, QStringLiteral("id")).mid(3, 44),
                             QStringLiteral("0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000")),
            true);

    d.Secao(56, QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"));
    d.Campo(10, 57, 22, 65, QStringLiteral("ÓRGÃO"), MascararValorCCe(ev(QStringLiteral("cOrgao")), QStringLiteral("00")), true);
    d.Campo(22, 57, 154, 65, QStringLiteral("TIPO DE AMBIENTE"), ambienteCCe(ev(QStringLiteral("tpAmb"))), false);
    d.Campo(154, 57, 200, 65, QStringLiteral("DATA E HORÁRIO DO EVENTO"), dataHoraCCe(ev(QStringLiteral("dhEvento"))), true);
    d.Campo(10, 65, 28, 73, QStringLiteral("EVENTO"), ev(QStringLiteral("tpEvento")), true);
    d.Campo(28, 65, 138, 73, QStringLiteral("DESCRIÇÃO DO EVENTO"), det(QStringLiteral("descEvento")), false);
    d.Campo(138, 65, 170, 73, QStringLiteral("SEQUÊNCIA DO EVENTO"), ev(QStringLiteral("nSeqEvento")), true);
    d.Campo(170, 65, 200, 73, QStringLiteral("VERSÃO DO EVENTO"), ev(QStringLiteral("verEvento")), true);
    d.Campo(10, 73, 200, 81, QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), QFileInfo(m_arquivoEvento).fileName(), false);
    d.Campo(10, 81, 120, 89, QStringLiteral("STATUS"),
            ret(QStringLiteral("CStat")) + QStringLiteral(" - ") + ret(QStringLiteral("xMotivo")), false);
    d.Campo(120, 81, 154, 89, QStringLiteral("PROTOCOLO"), ret(QStringLiteral("nProt")), true);
    d.Campo(154, 81, 200, 89, QStringLiteral("DATA E HORÁRIO DO REGISTRO"), dataHoraCCe(ret(QStringLiteral("dhRegEvento"))), true);

    // The issuer, then the recipient: the same three rows.
    const auto parte = [&](double Topo, const QString &Grupo, const QString &Endereco) {
        const QString g = QStringLiteral("nfeproc,nfe,infnfe,") + Grupo;
        const QString e = g + u',' + Endereco;
        const auto valor = [&](const QString &Caminho, const char *Nome) {
            return m_nfe.LerValor(Caminho, QString::fromLatin1(Nome));
        };
        // A person's CPF keeps its own mask.
        const QString cnpj = valor(g, "cnpj");
        // The CNPJ is shown unless it is empty and a CPF is present. With both empty, the CNPJ
        // mask prints all zeros.
        const QString documento = cnpj.isEmpty() && !valor(g, "cpf").isEmpty()
                                      ? MascararValorCCe(valor(g, "cpf"), QStringLiteral("000.000.000-00"))
                                      : MascararValorCCe(cnpj, QStringLiteral("00.000.000/0000-00"));
        d.Campo(10, Topo, 158, Topo + 8, QStringLiteral("NOME / RAZÃO SOCIAL"), valor(g, "xnome"), false);
        d.Campo(158, Topo, 200, Topo + 8, QStringLiteral("CNPJ / CPF"), documento, true);
        // Street and number are joined with ", " as they are, so an empty number still leaves the
        // comma.
        d.Campo(10, Topo + 8, 108, Topo + 16, QStringLiteral("ENDEREÇO"),
                valor(e, "xlgr") + QStringLiteral(", ") + valor(e, "nro"), false);
        d.Campo(108, Topo + 8, 172, Topo + 16, QStringLiteral("BAIRRO"), valor(e, "xbairro"), false);
        d.Campo(172, Topo + 8, 200, Topo + 16, QStringLiteral("CEP"),
                MascararValorCCe(valor(e, "cep"), QStringLiteral("00000-000")), true);
        d.Campo(10, Topo + 16, 98, Topo + 24, QStringLiteral("MUNICÍPIO"), valor(e, "xmun"), false);
        d.Campo(98, Topo + 16, 147, Topo + 24, QStringLiteral("FONE/FAX"), valor(e, "fone"), true);
        d.Campo(147, Topo + 16, 158, Topo + 24, QStringLiteral("ESTADO"), valor(e, "UF"), true);
        d.Campo(158, Topo + 16, 200, Topo + 24, QStringLiteral("INSCRIÇÃO ESTADUAL"), valor(g, "IE"), true);
    };
    // The issuer's heading is drawn directly and the recipient's through Secao; both come out
    // 10-point bold at x 10.
    d.Texto(10, 98, QStringLiteral("EMITENTE"), 10, true);
    // Each part takes three 8-unit rows from its top: 99 to 123 for the issuer and 134 to 158 for
    // the recipient.
    parte(99, QStringLiteral("emit"), QStringLiteral("enderemit"));
    d.Secao(133, QStringLiteral("REMETENTE / DESTINATÁRIO"));
    parte(134, QStringLiteral("dest"), QStringLiteral("enderdest"));

    d.Secao(168, QStringLiteral("CORREÇÃO"));
    // The correction and the conditions of use are padded with " - *" to the end of their 13 and 8
    // lines.
    d.CaixaTexto(10, 169, 200, 227, QString(), det(QStringLiteral("xcorrecao")), QStringLiteral(" - *"), 13);
    d.Secao(238, QStringLiteral("CONDIÇÕES DE USO"));
    d.CaixaTexto(10, 239, 200, 276, QString(), det(QStringLiteral("xconduso")), QStringLiteral(" - *"), 8);

    // The printing time comes from the local clock at the moment of drawing.
    d.Texto(10, 285,
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ")
                + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
            7);
    if (!m_autor.isEmpty())
        d.Texto(200, 285, QStringLiteral("Desenvolvido por ") + m_autor, 7, false, TAlinhamentoCCe::Direita);
}

ReportDocument TCCeImp::Gerar()
{
    // Both files must be read before drawing, because RavePrint only reads values that are already
    // loaded.
    m_nfe.LerArquivo(m_arquivoNFe);
    m_evento.LerArquivo(m_arquivoEvento);
    Report relatorio(QStringLiteral("Carta de Correção Eletrônica"));
    RaveBeforePrint(relatorio.layout.page);
    // The whole page is a single title band, one unit shorter than the page height.
    ReportBand &pagina =
        relatorio.layout.body->addTitle(QStringLiteral("Pagina"), relatorio.layout.page.height - 1);
    RavePrint(pagina);
    relatorio.documentInfo.title = QStringLiteral("Carta de Correção Eletrônica");
    relatorio.documentInfo.author = m_autor;
    relatorio.documentInfo.creator = QStringLiteral("Ovani - Gestão Comercial");
    return relatorio.render();
}

void TCCeImp::Executar()
{
    ReportDocument documento = Gerar();
    ReportPrintOptions opcoes;
    // A PDF gets no printer name; every other output passes the stored name as the printer.
    opcoes.printerName = m_saida == SaidaPDF ? QString() : m_nomeSaida;
    opcoes.jobName = documento.info.title;
    switch (m_saida) {
    case SaidaPDF:
        // The file written is whatever TDFeReportFortes::PrepararFiltroPDF makes of the stored
        // name.
        ReportPdfWriter::write(documento, TDFeReportFortes::PrepararFiltroPDF(m_nomeSaida));
        break;
    case SaidaVisualizacao: {
        // The rendered document is moved into the preview, so documento is not used after this.
        VisualizacaoDANFe visualizacao(std::move(documento), opcoes, DialogoImpressao, QApplication::activeWindow());
        visualizacao.exec();
        break;
    }
    default:
        // Any other output value prints directly, passing the print-dialog setting.
        printReport(documento, opcoes, DialogoImpressao);
        break;
    }
}
