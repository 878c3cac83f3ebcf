/*
 * Draws the boxed blocks of the full DANFE from one NFe, each block built as rows of captioned
 * cells that LinhaDeCelulas lays out on a TDesenhoDANFe. TBlocosDANFe keeps references to the
 * print settings and to the note, so both must outlive it. It also keeps the row height, fixed
 * when it is constructed. Each drawing method takes a top-left corner and a width and returns the
 * height it used, so blocks are stacked by adding that height to y. The Tem... methods decide
 * whether an optional block applies, while the drawing methods draw unconditionally.
 */
#include "fiscal/printing/uBlocosDANFe.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <algorithm>
#include <vector>

namespace {

constexpr auto direitaBloco = ReportHAlign::Right;
constexpr auto centroBloco = ReportHAlign::Center;

// "Rua, 12 - compl." of an address; the number is left out when it is "0".
QString logradouro(const QString &Rua, const QString &Numero, const QString &Complemento, const QString &Juntar)
{
    // Every part is trimmed. The number is added only when it is non-blank and not "0", and the
    // complement only when non-blank, after Juntar: ("Rua A", "0", "Fundos", " - ") gives "Rua A -
    // Fundos".
    QString texto = Rua.trimmed();
    if (Numero.trimmed() != QLatin1String("0") && !Numero.trimmed().isEmpty())
        texto += QStringLiteral(", ") + Numero.trimmed();
    if (!Complemento.trimmed().isEmpty())
        texto += Juntar + Complemento.trimmed();
    return texto;
}

// Weights print with three decimals; zero or negative weights give empty text, so that volume's
// cell stays blank.
QString tresDecimais(const Currency &Valor)
{
    return Valor > Currency() ? FormatarNumeroMascara(Valor, QStringLiteral(",0.000")) : QString();
}

}  // namespace

void LinhaDeCelulas(TDesenhoDANFe &d, double x, double y, double w, double h,
                    std::initializer_list<TCelulaDANFe> Celulas)
{
    // The first pass sums the fixed widths and counts the cells of width 0 or less, which share
    // what is left. With w = 600 and widths 0, 130 and 90, fixas is 220 and the one free cell gets
    // 380.
    double fixas = 0;
    int livres = 0;
    for (const TCelulaDANFe &c : Celulas) {
        fixas += c.largura;
        livres += c.largura <= 0 ? 1 : 0;
    }
    // With no free cell, the fixed widths are drawn as given, whether or not they add up to w.
    const double livre = livres > 0 ? (w - fixas) / livres : 0;
    double esquerda = x;
    for (const TCelulaDANFe &c : Celulas) {
        const double largura = c.largura > 0 ? c.largura : livre;
        d.Celula(esquerda, y, largura, h, c.legenda, c.valor, c.alinhamento);
        // Cells follow each other left to right with no gaps, each starting where the previous one
        // ended.
        esquerda += largura;
    }
}

// A non-positive AltLinhaComun falls back to rows 30 pixels high.
TBlocosDANFe::TBlocosDANFe(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
    : m_danfe(DANFe), m_nfe(NFe), m_altura(DANFe.AltLinhaComun > 0 ? DANFe.AltLinhaComun : 30)
{
}

double TBlocosDANFe::Destinatario(TDesenhoDANFe &d, double x, double y, double w) const
{
    const TDest &dest = m_nfe.dest;
    const TenderDest &e = dest.enderDest;
    const double a = m_altura;
    // A non-blank foreign id replaces the formatted CNPJ/CPF.
    const QString documento =
        !dest.idEstrangeiro.trimmed().isEmpty() ? dest.idEstrangeiro.trimmed() : FormatarCNPJouCPF(dest.CNPJCPF);
    // Layouts 2.00 keep the time of exit apart (a time alone sits on the empty date).
    const QDateTime &hSaiEnt = m_nfe.ide.hSaiEnt;
    QString horaSaida;
    // Layouts before 3.00 take the time from hSaiEnt, skipping it when it is invalid or is
    // midnight on the empty date. Later layouts take the time part of dSaiEnt, unless that date is
    // empty.
    if (m_nfe.infNFe.VersaoDocumento() < 3.0) {
        if (hSaiEnt.isValid() && !(DataVazia(hSaiEnt) && hSaiEnt.time() == QTime(0, 0)))
            horaSaida = FormatarHora(hSaiEnt);
    } else if (!DataVazia(m_nfe.ide.dSaiEnt)) {
        horaSaida = FormatarHora(m_nfe.ide.dSaiEnt);
    }
    // There are three rows of height a. The unsized first cell of each row takes whatever the
    // fixed cells leave of w.
    LinhaDeCelulas(d, x, y, w, a,
                   {{QStringLiteral("NOME / RAZÃO SOCIAL"), dest.xNome},
                    {QStringLiteral("CNPJ / CPF"), documento, 130, centroBloco},
                    {QStringLiteral("DATA DA EMISSÃO"), FormatarData(m_nfe.ide.dEmi), 90, centroBloco}});
    LinhaDeCelulas(d, x, y + a, w, a,
                   {{QStringLiteral("ENDEREÇO"), logradouro(e.xLgr, e.nro, e.xCpl, QStringLiteral(" "))},
                    {QStringLiteral("BAIRRO / DISTRITO"), e.xBairro, 150},
                    {QStringLiteral("CEP"), FormatarCEP(e.CEP), 70, centroBloco},
                    {QStringLiteral("DATA SAÍDA / ENTRADA"), FormatarData(m_nfe.ide.dSaiEnt), 90, centroBloco}});
    LinhaDeCelulas(d, x, y + 2 * a, w, a,
                   {{QStringLiteral("MUNICÍPIO"), e.xMun},
                    {QStringLiteral("FONE / FAX"), FormatarFone(e.fone), 110, centroBloco},
                    {QStringLiteral("UF"), e.UF, 30, centroBloco},
                    {QStringLiteral("INSCRIÇÃO ESTADUAL"), dest.IE, 120, centroBloco},
                    {QStringLiteral("HORA DA SAÍDA"), horaSaida, 90, centroBloco}});
    return 3 * a;
}

// A pick-up or delivery place counts as present only when its street is non-blank.
bool TBlocosDANFe::TemRetirada() const
{
    return !m_nfe.retirada.xLgr.trimmed().isEmpty();
}

bool TBlocosDANFe::TemEntrega() const
{
    return !m_nfe.entrega.xLgr.trimmed().isEmpty();
}

double TBlocosDANFe::Retirada(TDesenhoDANFe &d, double x, double y, double w) const
{
    return local(d, x, y, w, m_nfe.retirada);
}

double TBlocosDANFe::Entrega(TDesenhoDANFe &d, double x, double y, double w) const
{
    return local(d, x, y, w, m_nfe.entrega);
}

// Serves both Retirada and Entrega with the recipient's three-row layout, minus dates and exit
// time, joining the complement with " - ".
double TBlocosDANFe::local(TDesenhoDANFe &d, double x, double y, double w, const TLocalNFe &l) const
{
    const double a = m_altura;
    LinhaDeCelulas(d, x, y, w, a,
                   {{QStringLiteral("NOME / RAZÃO SOCIAL"), l.xNome},
                    {QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(l.CNPJCPF), 130, centroBloco},
                    {QStringLiteral("INSCRIÇÃO ESTADUAL"), l.IE, 120, centroBloco}});
    LinhaDeCelulas(d, x, y + a, w, a,
                   {{QStringLiteral("ENDEREÇO"), logradouro(l.xLgr, l.nro, l.xCpl, QStringLiteral(" - "))},
                    {QStringLiteral("BAIRRO / DISTRITO"), l.xBairro, 150},
                    {QStringLiteral("CEP"), FormatarCEP(l.CEP), 70, centroBloco}});
    LinhaDeCelulas(d, x, y + 2 * a, w, a,
                   {{QStringLiteral("MUNICÍPIO"), l.xMun},
                    {QStringLiteral("FONE / FAX"), FormatarFone(l.fone), 110, centroBloco},
                    {QStringLiteral("UF"), l.UF, 30, centroBloco}});
    return 3 * a;
}

// Hidden whenever the settings turn it off. From layout 4.00, only an invoice number shows it.
// Before that, every payment indicator but ipOutras shows it, and ipOutras still does when a
// number is present.
bool TBlocosDANFe::TemFatura() const
{
    if (!m_danfe.ExibeCampoFatura)
        return false;
    const bool temNumero = !m_nfe.cobr.fat.nFat.trimmed().isEmpty();
    if (m_nfe.infNFe.VersaoDocumento() >= 4.0)
        return temNumero;
    return m_nfe.ide.indPag != TfscIndicadorPagamento::ipOutras || temNumero;
}

QString TBlocosDANFe::TextoPagamento(bool Acentuado) const
{
    if (m_nfe.infNFe.VersaoDocumento() >= 4.0)
        return QStringLiteral("DADOS DA FATURA");
    // Before 4.00 the caption follows the payment indicator; ipOutras, ipNenhum and any value
    // outside the switch read "OUTROS".
    switch (m_nfe.ide.indPag) {
    case TfscIndicadorPagamento::ipVista:
        return Acentuado ? QStringLiteral("PAGAMENTO À VISTA") : QStringLiteral("PAGAMENTO A VISTA");
    case TfscIndicadorPagamento::ipPrazo:
        return QStringLiteral("PAGAMENTO A PRAZO");
    case TfscIndicadorPagamento::ipOutras:
    case TfscIndicadorPagamento::ipNenhum:
        break;
    }
    return QStringLiteral("OUTROS");
}

double TBlocosDANFe::Fatura(TDesenhoDANFe &d, double x, double y, double w, bool Acentuado) const
{
    const double a = m_altura;
    const TFat &fat = m_nfe.cobr.fat;
    const bool temNumero = !fat.nFat.trimmed().isEmpty();
    // A 150-pixel box at the left holds the payment caption, bold and centred; the cells fill the
    // remaining w - 150.
    d.Caixa(x, y, 150, a);
    d.Texto(x + 2, y + 2, 146, a - 4, TextoPagamento(Acentuado), d.Fonte(TPapelTexto::SemMarca, 7.5, true),
            centroBloco, ReportVAlign::Center);
    // Without an invoice number, the three amounts are left blank along with the number.
    auto valor = [&](const Currency &v) { return temNumero ? FormatarValor(v) : QString(); };
    LinhaDeCelulas(d, x + 150, y, w - 150, a,
                   {{QStringLiteral("NÚMERO"), temNumero ? fat.nFat : QString()},
                    {QStringLiteral("VALOR ORIGINAL"), valor(fat.vOrig), 120, direitaBloco},
                    {QStringLiteral("VALOR DESCONTO"), valor(fat.vDesc), 120, direitaBloco},
                    {QStringLiteral("VALOR LÍQUIDO"), valor(fat.vLiq), 120, direitaBloco}});
    return a;
}

bool TBlocosDANFe::TemDuplicatas() const
{
    return !m_nfe.cobr.dup.isEmpty();
}

double TBlocosDANFe::Duplicatas(TDesenhoDANFe &d, double x, double y, double w, int Colunas, double Passo) const
{
    const TDupCollection &dups = m_nfe.cobr.dup;
    // A column count below 1 is taken as 1, and rows round up. Five instalments in 3 columns give
    // 2 rows, so the box is 27 + Passo high. With none it stays one row, 27 high, with captions
    // only.
    const int colunas = std::max(Colunas, 1);
    const int linhas = std::max(1, (dups.Count() + colunas - 1) / colunas);
    const double altura = 27 + Passo * (linhas - 1);
    const double larguraCelula = w / colunas;
    const ReportFont legenda = d.Fonte(TPapelTexto::Legenda, TDesenhoDANFe::TamanhoLegenda);
    const ReportFont valor = d.Fonte(TPapelTexto::Valor, 7);
    // Each cell: number, due date and value.
    const double partes[] = {0.36, 0.30, 0.34};
    d.Caixa(x, y, w, altura);
    // Every column gets captions, with a vertical rule before each column after the first, even
    // where no instalment falls.
    for (int c = 0; c < colunas; ++c) {
        const double esquerda = x + c * larguraCelula;
        if (c > 0)
            d.LinhaV(esquerda, y, altura);
        const QString legendas[] = {QStringLiteral("Nº DUPLICATA"), QStringLiteral("VENC."), QStringLiteral("VALOR")};
        double px = esquerda;
        for (int p = 0; p < 3; ++p) {
            const double largura = larguraCelula * partes[p];
            d.Texto(px + 3, y + 1, largura - 7, 8, legendas[p], legenda, p == 2 ? direitaBloco : ReportHAlign::Left);
            px += largura;
        }
    }
    for (int i = 0; i < dups.Count(); ++i) {
        const TDupCollectionItem &dup = dups[i];
        // Instalments fill across, then down: index i goes to column i % colunas and row i /
        // colunas. The first value row is 12 pixels below the top, and each later row is Passo
        // lower.
        const double esquerda = x + (i % colunas) * larguraCelula;
        const double topo = y + 12 + Passo * (i / colunas);
        const QString textos[] = {dup.nDup, FormatarData(dup.dVenc), FormatarValor(dup.vDup)};
        double px = esquerda;
        for (int p = 0; p < 3; ++p) {
            const double largura = larguraCelula * partes[p];
            d.Texto(px + 3, topo, largura - 7, Passo, textos[p], valor, p == 2 ? direitaBloco : ReportHAlign::Left,
                    ReportVAlign::Center);
            px += largura;
        }
    }
    return altura;
}

double TBlocosDANFe::Imposto(TDesenhoDANFe &d, double x, double y, double w, const QString &LegendaTributos) const
{
    const TICMSTot &t = m_nfe.total.ICMSTot;
    const double a = m_altura;
    // When the approximate taxes are above zero, the first row gets a sixth cell captioned
    // LegendaTributos. Every cell is unsized, so each takes w/6, or w/5 without that cell.
    if (t.vTotTrib > Currency())
        LinhaDeCelulas(d, x, y, w, a,
                       {{QStringLiteral("BASE DE CÁLCULO DO ICMS"), FormatarValor(t.vBC), 0, direitaBloco},
                        {QStringLiteral("VALOR DO ICMS"), FormatarValor(t.vICMS), 0, direitaBloco},
                        {QStringLiteral("BASE CÁLC. ICMS SUBST."), FormatarValor(t.vBCST), 0, direitaBloco},
                        {QStringLiteral("VALOR DO ICMS SUBST."), FormatarValor(t.vST), 0, direitaBloco},
                        {LegendaTributos, FormatarValor(t.vTotTrib), 0, direitaBloco},
                        {QStringLiteral("VALOR TOTAL DOS PRODUTOS"), FormatarValor(t.vProd), 0, direitaBloco}});
    else
        LinhaDeCelulas(d, x, y, w, a,
                       {{QStringLiteral("BASE DE CÁLCULO DO ICMS"), FormatarValor(t.vBC), 0, direitaBloco},
                        {QStringLiteral("VALOR DO ICMS"), FormatarValor(t.vICMS), 0, direitaBloco},
                        {QStringLiteral("BASE CÁLC. ICMS SUBST."), FormatarValor(t.vBCST), 0, direitaBloco},
                        {QStringLiteral("VALOR DO ICMS SUBST."), FormatarValor(t.vST), 0, direitaBloco},
                        {QStringLiteral("VALOR TOTAL DOS PRODUTOS"), FormatarValor(t.vProd), 0, direitaBloco}});
    // The second row always has six equal cells.
    LinhaDeCelulas(d, x, y + a, w, a,
                   {{QStringLiteral("VALOR DO FRETE"), FormatarValor(t.vFrete), 0, direitaBloco},
                    {QStringLiteral("VALOR DO SEGURO"), FormatarValor(t.vSeg), 0, direitaBloco},
                    {QStringLiteral("DESCONTO"), FormatarValor(t.vDesc), 0, direitaBloco},
                    {QStringLiteral("OUTRAS DESP. ACESS."), FormatarValor(t.vOutro), 0, direitaBloco},
                    {QStringLiteral("VALOR DO IPI"), FormatarValor(t.vIPI), 0, direitaBloco},
                    {QStringLiteral("VALOR TOTAL DA NOTA"), FormatarValor(t.vNF), 0, direitaBloco}});
    return 2 * a;
}

double TBlocosDANFe::Transporte(TDesenhoDANFe &d, double x, double y, double w) const
{
    const TTransp &t = m_nfe.transp;
    const TTransporta &tr = t.transporta;
    const double a = m_altura;
    bool versaoOk = false;
    // The freight-mode text depends on the layout version, converted from the note's version
    // number.
    const QString frete =
        ModalidadeFreteToDescricao(t.modFrete, VersaoDFFromNumero(versaoOk, m_nfe.infNFe.VersaoDocumento()));
    LinhaDeCelulas(d, x, y, w, a,
                   {{QStringLiteral("NOME / RAZÃO SOCIAL"), tr.xNome},
                    {QStringLiteral("FRETE POR CONTA"), frete, 110},
                    {QStringLiteral("CÓDIGO ANTT"), t.veicTransp.RNTC, 70, centroBloco},
                    {QStringLiteral("PLACA DO VEÍCULO"), t.veicTransp.placa, 70, centroBloco},
                    {QStringLiteral("UF"), t.veicTransp.UF, 30, centroBloco},
                    {QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(tr.CNPJCPF), 120, centroBloco}});
    LinhaDeCelulas(d, x, y + a, w, a,
                   {{QStringLiteral("ENDEREÇO"), tr.xEnder},
                    {QStringLiteral("MUNICÍPIO"), tr.xMun, 180},
                    {QStringLiteral("UF"), tr.UF, 30, centroBloco},
                    {QStringLiteral("INSCRIÇÃO ESTADUAL"), tr.IE, 120, centroBloco}});

    // Volumes: the captions once, one value line per volume.
    const int volumes = std::max(1, t.vol.Count());
    // Each volume after the first adds an 11-pixel line to the volume boxes: with a = 30 and 3
    // volumes they are 30 + 22 = 52 high. With no volumes there is one empty row of height a.
    const double linha = 11;
    const double altura = a + linha * (volumes - 1);
    struct Coluna {
        QString legenda;
        double largura;
        ReportHAlign alinhamento;
    };
    // QUANTIDADE and the two weights have fixed widths; the three text columns share the rest
    // equally.
    const double fixas = 80 + 100 + 100;
    const std::vector<Coluna> colunas = {{QStringLiteral("QUANTIDADE"), 80, direitaBloco},
                                         {QStringLiteral("ESPÉCIE"), (w - fixas) / 3, ReportHAlign::Left},
                                         {QStringLiteral("MARCA"), (w - fixas) / 3, ReportHAlign::Left},
                                         {QStringLiteral("NUMERAÇÃO"), (w - fixas) / 3, ReportHAlign::Left},
                                         {QStringLiteral("PESO BRUTO"), 100, direitaBloco},
                                         {QStringLiteral("PESO LÍQUIDO"), 100, direitaBloco}};
    const double topo = y + 2 * a;
    const ReportFont fonte = d.Fonte(TPapelTexto::Valor, 8);
    double esquerda = x;
    // Works column by column: the box, its caption, then that column's value for every volume.
    for (std::size_t c = 0; c < colunas.size(); ++c) {
        d.Caixa(esquerda, topo, colunas[c].largura, altura);
        d.Legenda(esquerda, topo, colunas[c].largura, colunas[c].legenda);
        for (int v = 0; v < t.vol.Count(); ++v) {
            const TVolCollectionItem &vol = t.vol[v];
            const QString textos[] = {vol.qVol > 0 ? QString::number(vol.qVol) : QString(),
                                      vol.esp,
                                      vol.marca,
                                      vol.nVol,
                                      tresDecimais(vol.pesoB),
                                      tresDecimais(vol.pesoL)};
            // Values sit bottom-aligned in 11-pixel lines. The first line starts 13 pixels above
            // the bottom of the first row, and each further volume is one line lower.
            d.Texto(esquerda + 2, topo + a - 13 + linha * v, colunas[c].largura - 4, linha, textos[c], fonte,
                    colunas[c].alinhamento, ReportVAlign::Bottom);
        }
        esquerda += colunas[c].largura;
    }
    // The height is the two carrier rows plus the volume boxes.
    return 2 * a + altura;
}

bool TBlocosDANFe::TemISSQN() const
{
    const TISSQNtot &s = m_nfe.total.ISSQNtot;
    // Drawn when the settings ask for it, or when the service totals add up to more than zero and
    // the issuer has a non-blank municipal registration.
    return m_danfe.ExibeDadosISSQN ||
           (s.vServ + s.vBC + s.vISS > Currency() && !m_nfe.emit.IM.trimmed().isEmpty());
}

double TBlocosDANFe::ISSQN(TDesenhoDANFe &d, double x, double y, double w) const
{
    const TISSQNtot &s = m_nfe.total.ISSQNtot;
    LinhaDeCelulas(d, x, y, w, m_altura,
                   {{QStringLiteral("INSCRIÇÃO MUNICIPAL"), m_nfe.emit.IM},
                    {QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), FormatarValor(s.vServ), 0, direitaBloco},
                    {QStringLiteral("BASE DE CÁLCULO DO ISSQN"), FormatarValor(s.vBC), 0, direitaBloco},
                    {QStringLiteral("VALOR DO ISSQN"), FormatarValor(s.vISS), 0, direitaBloco}});
    // The block is always a single row of height m_altura.
    return m_altura;
}
