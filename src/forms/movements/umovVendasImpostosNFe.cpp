/*
 * Builds the item tax dialog over the current row of the sales items table. It has one page each
 * for ICMS, IPI, PIS and COFINS, and each page binds its combos and edits to that row through its
 * own data source. The combos' change and exit events run the Regra methods, which show, hide,
 * move and enable boxes from the row's current codes; the ICMS layout itself comes from
 * RegrasGruposIcmsVenda. Leaving most value boxes recalculates the item through
 * RecalcularIcmsItemVenda. PIS and COFINS share one builder, and their quantity boxes are later
 * found by object name, so all pages must be built before those rules run.
 */
#include "forms/movements/umovVendasImpostosNFe.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/DetalhesItemVenda.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/PageControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TabelaCodigos = std::vector<std::pair<const char *, const char *>>;

// The NF-e layout's code tables, shown as prefix + code + " - " + text.
const TabelaCodigos CstIcms = {
    {"00", "Tributada Integralmente"},
    {"10", "Tributada e com cobrança do ICMS por substituição tributária"},
    {"10", "Tributada e com cobrança do ICMS por substituição tributária, com partilha entre a UF de origem e a de "
           "destino"},
    {"20", "Com redução de base de cálculo"},
    {"30", "Isenta ou não tributada e com cobrança do ICMS por substituição tributária"},
    {"40", "Isenta"},
    {"41", "Não tributada"},
    {"41", "Não tributada, com ICMS ST devido à UF de destino nas operações interestaduais"},
    {"50", "Suspensão"},
    {"51", "Diferimento"},
    {"60", "ICMS cobrado anteriormente por substituição tributária"},
    {"70", "Com redução de base de cálculo e cobrança do ICMS por substituição tributária"},
    {"90", "Outras"},
    {"90", "Outras, com partilha entre a UF de origem e a de destino"},
};
// These are the Simples Nacional codes, bound to CD_CSOSN; their combo is the one RegraRegime
// shows when CD_CRT is "1".
const TabelaCodigos Csosn = {
    {"101", "Tributada com permissão de de crédito"},
    {"102", "Tributada sem permissão de crédito"},
    {"103", "Isenção do ICMS para faixa de receita bruta"},
    {"201", "Tributada com permissão de crédito e com cobrança do ICMS por substituição tributária"},
    {"202", "Tributada sem permissão de crédito e com cobrança do ICMS por substituição tributária"},
    {"203", "Isenção do ICMS para faixa de receita bruta e com cobrança do ICMS por substituição tributária"},
    {"300", "Imune"},
    {"400", "Não tributada pelo Simples Nacional"},
    {"500", "ICMS cobrado anteriormente por substituição tributária ou por antecipação"},
    {"900", "Outros"},
};
// These are one-digit origin codes of the goods, shown with no prefix and bound to CD_ORIGEM.
const TabelaCodigos Origens = {
    {"0", "Nacional"},
    {"1", "Estrangeira - Importação direta"},
    {"2", "Estrangeira - Adquirida no mercado interno"},
    {"3", "Nacional, com conteúdo de importação superior a 40%"},
    {"4", "Nacional, produzida conforme os processos produtivos básicos"},
    {"5", "Nacional, com conteúdo de importação inferior ou igual a 40%"},
    {"6", "Estrangeira - Importação direta, sem similar nacional"},
    {"7", "Estrangeira - Adquirida no mercado interno, sem similar nacional"},
};
// These are the IPI codes; RegraTipoIPI enables the calculation kind only for 00, 49, 50 and 99,
// and the captions get the prefix "IPI ".
const TabelaCodigos CstIpi = {
    {"00", "Entrada com recuperação de crédito"}, {"01", "Entrada tributada com alíquota zero"},
    {"02", "Entrada isenta"}, {"03", "Entrada não tributada"}, {"04", "Entrada imune"},
    {"05", "Entrada com suspensão"}, {"49", "Outras entradas"}, {"50", "Saída tributada"},
    {"51", "Saída tributada com alíquota zero"}, {"52", "Saída isenta"}, {"53", "Saída não tributada"},
    {"54", "Saída imune"}, {"55", "Saída com suspensão"}, {"99", "Outras saídas"},
};
// One table serves both PIS and COFINS; montarContribuicao prefixes each caption with the tax
// name, for example "PIS 01 - Operação Tributável com Alíquota Básica".
const TabelaCodigos CstContribuicao = {
    {"01", "Operação Tributável com Alíquota Básica"},
    {"02", "Operação Tributável com Alíquota Diferenciada"},
    {"03", "Operação Tributável com Alíquota por Unidade de Medida de Produto"},
    {"04", "Operação Tributável Monofásica - Revenda a Alíquota Zero"},
    {"05", "Operação Tributável por Substituição Tributária"},
    {"06", "Operação Tributável a Alíquota Zero"},
    {"07", "Operação Isenta da Contribuição"},
    {"08", "Operação sem Incidência da Contribuição"},
    {"09", "Operação com Suspensão da Contribuição"},
    {"49", "Outras Operações de Saída"},
    {"50", "Operação com Direito a Crédito - Receita Tributada no Mercado Interno"},
    {"51", "Operação com Direito a Crédito - Receita Não Tributada no Mercado Interno"},
    {"52", "Operação com Direito a Crédito - Receita de Exportação"},
    {"53", "Operação com Direito a Crédito - Receitas Tributadas e Não Tributadas no Mercado Interno"},
    {"54", "Operação com Direito a Crédito - Receitas Tributadas no Mercado Interno e de Exportação"},
    {"55", "Operação com Direito a Crédito - Receitas Não Tributadas no Mercado Interno e de Exportação"},
    {"56", "Operação com Direito a Crédito - Receitas Tributadas e Não Tributadas no Mercado Interno e de "
           "Exportação"},
    {"60", "Crédito Presumido - Aquisição Vinculada a Receita Tributada no Mercado Interno"},
    {"61", "Crédito Presumido - Aquisição Vinculada a Receita Não Tributada no Mercado Interno"},
    {"62", "Crédito Presumido - Aquisição Vinculada a Receita de Exportação"},
    {"63", "Crédito Presumido - Aquisição Vinculada a Receitas Tributadas e Não Tributadas no Mercado Interno"},
    {"64", "Crédito Presumido - Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
    {"65", "Crédito Presumido - Aquisição Vinculada a Receitas Não Tributadas no Mercado Interno e de Exportação"},
    {"66", "Crédito Presumido - Aquisição Vinculada a Receitas Tributadas e Não Tributadas no Mercado Interno e de "
           "Exportação"},
    {"67", "Crédito Presumido - Outras Operações"},
    {"70", "Operação de Aquisição sem Direito a Crédito"},
    {"71", "Operação de Aquisição com Isenção"},
    {"72", "Operação de Aquisição com Suspensão"},
    {"73", "Operação de Aquisição a Alíquota Zero"},
    {"74", "Operação de Aquisição sem Incidência da Contribuição"},
    {"75", "Operação de Aquisição por Substituição Tributária"},
    {"98", "Outras Operações de Entrada"},
    {"99", "Outras Operações"},
};

// Captions and stored values are built in table order, so caption i stores value i. For example,
// CstIpi with prefix "IPI " gives the caption "IPI 50 - Saída tributada", which stores "50". Texts
// are read as UTF-8 because they hold accented letters.
DBComboBox *comboCodigos(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo,
                         const TabelaCodigos &tabela, const QString &prefixo)
{
    QStringList legendas, valores;
    for (const auto &[codigo, texto] : tabela) {
        legendas << prefixo + QString::fromLatin1(codigo) + u" - "_s + QString::fromUtf8(texto);
        valores << QString::fromLatin1(codigo);
    }
    return NovoCombo(pai, nome, fonte, campo, legendas, valores);
}

// "Percentual" stores P and "Em Valor" stores V, the only two values regraCalculo acts on.
DBComboBox *comboTipoCalculo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo)
{
    return NovoCombo(pai, nome, fonte, campo, {u"Percentual"_s, u"Em Valor"_s}, {u"P"_s, u"V"_s});
}

// A plain combo of captions bound to no field.
QComboBox *comboSolto(QWidget *pai, const QString &nome, const QStringList &legendas)
{
    auto *combo = new QComboBox(pai);
    combo->setObjectName(nome);
    combo->addItems(legendas);
    // The captions beside it keep their width; the long choices show in
    // the open list.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the closed box is sized for at least 10 characters rather than for
    // its longest caption.
    combo->setMinimumContentsLength(10);
    return combo;
}

// This box is not bound to a field, so what is typed in it is not written to the item row.
QLineEdit *caixaSolta(QWidget *pai, const QString &nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    return caixa;
}

// QString::toInt gives 0 for an empty or non-numeric code, so such a code reads the same as "00";
// trimming lets a padded value such as " 50" read as 50.
int inteiroImposto(const QString &codigo)
{
    return codigo.trimmed().toInt();
}

// The calculation-kind rule of a tax: a percentage enables the base and the
// rate, a value the quantity and the amount per unit.
void regraCalculo(const QString &tipo, QWidget *base, QWidget *aliquota, QWidget *quantidade, QWidget *unidade)
{
    // Any other kind, including an empty field, leaves all four boxes as they were. For example,
    // "V" disables base and rate and enables quantity and unit value.
    if (tipo != u"P" && tipo != u"V")
        return;
    const bool percentual = tipo == u"P";
    base->setEnabled(percentual);
    aliquota->setEnabled(percentual);
    quantidade->setEnabled(!percentual);
    unidade->setEnabled(!percentual);
}

} // namespace

TmovVendasImpostosNFe::TmovVendasImpostosNFe(QWidget *owner) : TmstMaster(u"movVendasImpostosNFe"_s, owner)
{
    setWindowTitle(u"Impostos"_s);
    auto *pagina = new QVBoxLayout(ClientArea());
    pcImpostos = new PageControl(ClientArea());
    pcImpostos->setObjectName(u"pcImpostos"_s);
    pagina->addWidget(pcImpostos, 1);
    // Pages are added in this order, so the tabs read ICMS, IPI, PIS, COFINS; each builder also
    // wires its own rules.
    montarICMS();
    montarIPI();
    montarContribuicao(u"PIS"_s);
    montarContribuicao(u"COFINS"_s);
    btnFechar = NovoBotao(ClientArea(), u"btnFechar"_s, u"Fechar"_s);
    // Fechar only closes the window; nothing here posts or cancels the item row.
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    pagina->addLayout(LinhaBotoes({btnFechar}));
    resize(840, 640);
}

void TmovVendasImpostosNFe::montarICMS()
{
    TabSheet *icms = pcImpostos->AddPage(u"tsICMS"_s, u"ICMS"_s);
    icms->setMinimumSize(810, 500);
    // All ICMS boxes share this source over the current item row; the IPI, PIS and COFINS pages
    // each make their own source over the same table.
    DataSource *fonte = NovaFonte(this, u"dtsItem"_s, &dtmOvani()->tblVendasProdutos);
    // The stored values 1 and 3 are the CD_CRT values that RegraRegime tests.
    cmbRegime = NovoCombo(icms, u"cmbRegime"_s, fonte, u"CD_CRT"_s, {u"Simples Nacional"_s, u"Tributação Normal"_s},
                          {u"1"_s, u"3"_s});
    // CstIcms repeats the codes 10, 41 and 90 with different texts, so in each pair two captions
    // store the same value.
    cmbCST = comboCodigos(icms, u"cmbCST"_s, fonte, u"CD_CST"_s, CstIcms, QString());
    cmbCSOSN = comboCodigos(icms, u"cmbCSOSN"_s, fonte, u"CD_CSOSN"_s, Csosn, QString());
    cmbOrigem = comboCodigos(icms, u"cmbOrigem"_s, fonte, u"CD_ORIGEM"_s, Origens, QString());
    // Places an 18-pixel caption at (x, y) and the box 18 pixels lower and 24 high, both
    // positioned absolutely on the page. For example, the regime combo gets its caption at y 4 and
    // itself at y 22.
    const auto rotular = [icms](const QString &texto, QWidget *caixa, int x, int y, int largura) {
        QLabel *rotulo = Rotulo(texto, caixa);
        rotulo->setParent(icms);
        rotulo->setGeometry(x, y, largura, 18);
        caixa->setGeometry(x, y + 18, largura, 24);
    };
    rotular(u"Regime"_s, cmbRegime, 8, 4, 180);
    rotular(u"Situação Tributária"_s, cmbCST, 196, 4, 400);
    // CSOSN sits exactly over CST; RegraRegime decides which of the two is visible.
    cmbCSOSN->setGeometry(cmbCST->geometry());
    rotular(u"Origem"_s, cmbOrigem, 8, 46, 588);

    // Makes an edit bound to a field of the item row through the ICMS page's source.
    const auto edicao = [fonte](QWidget *pai, const char16_t *nome, const char16_t *campo) {
        return NovoEdit(pai, QString::fromUtf16(nome), fonte, QString::fromUtf16(campo));
    };
    grpICMS = NovoGrupo(icms, u"grpICMS"_s, u" ICMS "_s);
    // Group positions are absolute; RegrasGrupos later moves grpICMS vertically and resets the
    // whole geometry of grpICMSST.
    grpICMS->setGeometry(8, 88, 393, 265);
    auto *gradeIcms = new QGridLayout(grpICMS);
    edtReducaoICMS = edicao(grpICMS, u"edtReducaoICMS", u"PR_ICMS_ST_REDUCAO");
    // These two boxes are kept as members because RegrasGrupos enables the first and shows, hides
    // and enables the second.
    edtOperacaoPropria = edicao(grpICMS, u"edtOperacaoPropria", u"PR_ICMS_ST_REDUCAO");
    // The modality combo is not bound to a field and starts on its empty first choice.
    LinhaRotulada(gradeIcms, 0, {{u"Modalid. de determ. da BC ICMS"_s,
                                  comboSolto(grpICMS, u"cmbModalidadeICMS"_s,
                                             {QString(), u"Margem de Valor Agregado"_s, u"Pauta (valor)"_s,
                                              u"Preço Tabelado Máx. (valor)"_s, u"Valor da Operação"_s})}});
    LinhaRotulada(gradeIcms, 1, {{u"% redução da BC ICMS"_s, edtReducaoICMS}});
    LinhaRotulada(gradeIcms, 2, {{u"BC ICMS ¹"_s, edicao(grpICMS, u"edtBaseICMS", u"VL_ICMS_BC")}});
    LinhaRotulada(gradeIcms, 3, {{u"Aliquota do BC ICMS"_s, edicao(grpICMS, u"edtAliquotaICMS", u"PR_ICMS")}});
    LinhaRotulada(gradeIcms, 4, {{u"ICMS da Operação"_s, edicao(grpICMS, u"edtValorICMS", u"VL_ICMS")}});
    LinhaRotulada(gradeIcms, 5, {{u"% BC da operação própria "_s, edtOperacaoPropria}});
    lblNotaICMS = new QLabel(u"¹ Atenção: a Base de Cálculo do produto deverá ser informada contemplando o valor do "
                             "frete, do seguro e das outras despesas acessórias."_s,
                             grpICMS);
    lblNotaICMS->setObjectName(u"lblNotaICMS"_s);
    lblNotaICMS->setWordWrap(true);
    gradeIcms->addWidget(lblNotaICMS, 6, 0, 1, 2);

    grpICMSST = NovoGrupo(icms, u"grpICMSST"_s, u" ICMS ST "_s);
    grpICMSST->setGeometry(408, 88, 393, 265);
    auto *gradeSt = new QGridLayout(grpICMSST);
    LinhaRotulada(gradeSt, 0, {{u"Modalid. de determ. da BC ICMS ST"_s,
                                comboSolto(grpICMSST, u"cmbModalidadeST"_s,
                                           {QString(), u"Preço Tabelado ou Máximo Sugerido"_s,
                                            u"Lista Negativa (valor)"_s, u"Lista Postiva (valor)"_s,
                                            u"Lista Neutra (valor)"_s, u"Margem de Valor Agregado (%)"_s,
                                            u"Pauta (valor)"_s})}});
    LinhaRotulada(gradeSt, 1, {{u"% redução da BC ICMS ST"_s, edicao(grpICMSST, u"edtReducaoST", u"PR_ICMS_ST_REDUCAO")}});
    LinhaRotulada(gradeSt, 2, {{u"% margem de valor adic. ICMS ST"_s, edicao(grpICMSST, u"edtMargemST", u"PR_ICMS_ST_MARGEM")}});
    LinhaRotulada(gradeSt, 3, {{u"BC ICMS ST"_s, edicao(grpICMSST, u"edtBaseST", u"VL_ICMS_BC")}});
    LinhaRotulada(gradeSt, 4, {{u"Aliquota do BC ICMS ST"_s, edicao(grpICMSST, u"edtAliquotaST", u"PR_ICMS_ST")}});
    LinhaRotulada(gradeSt, 5, {{u"ICMS ST"_s, edicao(grpICMSST, u"edtValorST", u"VL_ICMS_ST")}});
    lblNotaST = new QLabel(u"Atenção: o valor do ICMS ST deve ser informado já com o abatimento do ICMS da operação "
                           "própria."_s,
                           grpICMSST);
    lblNotaST->setObjectName(u"lblNotaST"_s);
    lblNotaST->setWordWrap(true);
    gradeSt->addWidget(lblNotaST, 6, 0, 1, 2);

    grpICMSSTRetido = NovoGrupo(icms, u"grpICMSSTRetido"_s, u" ICMS ST "_s);
    // Hidden at first; RegrasGrupos shows it only when the rules' retido flag is set.
    grpICMSSTRetido->setGeometry(8, 153, 793, 80);
    grpICMSSTRetido->hide();
    auto *gradeRetido = new QGridLayout(grpICMSSTRetido);
    // These boxes are not bound, but leaving them still triggers the item recalculation wired at
    // the end.
    QLineEdit *baseRetida = caixaSolta(grpICMSSTRetido, u"edtBaseRetida"_s);
    QLineEdit *valorRetido = caixaSolta(grpICMSSTRetido, u"edtValorRetido"_s);
    LinhaRotulada(gradeRetido, 0, {{u"BC ICMS ST retido anteriormente"_s, baseRetida},
                                   {u"ICMS ST retido anteriormente"_s, valorRetido}});

    grpCredito = NovoGrupo(icms, u"grpCredito"_s, QString());
    grpCredito->setGeometry(8, 430, 793, 56);
    auto *gradeCredito = new QGridLayout(grpCredito);
    DBEdit *valorCredito = edicao(grpCredito, u"edtValorCredito", u"VL_ICMS");
    LinhaRotulada(gradeCredito, 0, {{u"Alíquota aplicável de cálculo do crédito"_s,
                                     edicao(grpCredito, u"edtAliquotaCredito", u"PR_ICMS")},
                                    {u"Crédito do ICMS que pode ser aproveitado"_s, valorCredito}});

    // The regime first decides which code combo is visible, and then the groups are laid out for
    // the codes.
    cmbRegime->OnChange = [this] {
        RegraRegime();
        RegrasGrupos();
    };
    // Both change and exit rerun the group rules, so a code picked from the list or typed in takes
    // effect at the latest when the box is left.
    for (DBComboBox *codigo : {cmbCST, cmbCSOSN}) {
        codigo->OnChange = [this] { RegrasGrupos(); };
        ControlEvents::Of(codigo).OnExit = [this] { RegrasGrupos(); };
    }
    // Leaving the retained-ST and credit boxes recalculates the item's taxes.
    for (QWidget *caixa : {static_cast<QWidget *>(baseRetida), static_cast<QWidget *>(valorRetido),
                           static_cast<QWidget *>(valorCredito)})
        recalcularAoSair(caixa);
}

void TmovVendasImpostosNFe::montarIPI()
{
    TabSheet *ipi = pcImpostos->AddPage(u"tsIPI"_s, u"IPI"_s);
    // This page gets a separate source, dtsItemIPI, over the same item table.
    DataSource *fonte = NovaFonte(this, u"dtsItemIPI"_s, &dtmOvani()->tblVendasProdutos);
    auto *grade = new QGridLayout(ipi);
    const auto edicao = [ipi, fonte](const char16_t *nome, const char16_t *campo) {
        return NovoEdit(ipi, QString::fromUtf16(nome), fonte, QString::fromUtf16(campo));
    };
    // Captions read like "IPI 50 - Saída tributada"; the stored value is the bare code.
    cmbIPICST = comboCodigos(ipi, u"cmbIPICST"_s, fonte, u"CD_IPI_CST"_s, CstIpi, u"IPI "_s);
    cmbIPITipo = comboTipoCalculo(ipi, u"cmbIPITipo"_s, fonte, u"TP_IPI_CALCULO"_s);
    edtIPIBase = edicao(u"edtIPIBase", u"VL_IPI_BC");
    edtIPIAliquota = edicao(u"edtIPIAliquota", u"PR_IPI");
    edtIPIQuantidade = edicao(u"edtIPIQuantidade", u"NR_QUANTIDADE");
    edtIPIUnidade = edicao(u"edtIPIUnidade", u"VL_UNITARIO");
    DBEdit *valor = edicao(u"edtIPIValor", u"VL_IPI");
    // Quantity, unit value and the IPI amount are display only; regraCalculo can still enable or
    // disable the first two.
    for (DBEdit *somenteLeitura : {edtIPIQuantidade, edtIPIUnidade, valor})
        somenteLeitura->setReadOnly(true);
    DBEdit *classe = edicao(u"edtIPIClasse", u"CD_IPI_CLENQ");
    DBEdit *enquadramento = edicao(u"edtIPIEnquadramento", u"CD_IPI_CENQ");
    DBEdit *produtor = edicao(u"edtIPIProdutor", u"TX_IPI_CNPJ_PRODUTOR");
    // The seal code and seal quantity boxes are not bound to fields.
    QLineEdit *selo = caixaSolta(ipi, u"edtIPISelo"_s);
    QLineEdit *quantidadeSelo = caixaSolta(ipi, u"edtIPIQuantidadeSelo"_s);
    LinhaRotulada(grade, 0, {{u"Situação Tributária"_s, cmbIPICST}});
    LinhaRotulada(grade, 1, {{u"Classe de enquadramento ¹"_s, classe}, {u"Código de enquadramento"_s, enquadramento}});
    LinhaRotulada(grade, 2, {{u"CNPJ do produtor"_s, produtor}});
    LinhaRotulada(grade, 3, {{u"Código do selo de controle ²"_s, selo}, {u"Qtd. do selo de controle"_s, quantidadeSelo}});
    LinhaRotulada(grade, 4, {{u"Tipo de cálculo"_s, cmbIPITipo}});
    LinhaRotulada(grade, 5, {{u"Valor da base de cálculo"_s, edtIPIBase}, {u"Alíquota"_s, edtIPIAliquota}});
    LinhaRotulada(grade, 6, {{u"Qtd. total unidade padrão"_s, edtIPIQuantidade}, {u"Valor por unidade"_s, edtIPIUnidade}});
    LinhaRotulada(grade, 7, {{u"Valor do IPI"_s, valor}});
    auto *nota = new QLabel(u"¹ A classe de enquadramento do IPI para cigarros e bebidas; ² o código do selo de "
                            "controle, conforme as instruções da Receita Federal."_s,
                            ipi);
    nota->setWordWrap(true);
    grade->addWidget(nota, 8, 0, 1, 4);
    // The empty row 9 takes the spare height, keeping the rows above it at the top of the page.
    grade->setRowStretch(9, 1);

    // Leaving the CST combo decides whether any calculation kind applies, then applies the current
    // kind again.
    ControlEvents::Of(cmbIPICST).OnExit = [this] { RegraTipoIPI(); };
    // The kind is applied both when it changes and when its combo is left.
    cmbIPITipo->OnChange = [this] { RegraCalculoIPI(); };
    ControlEvents::Of(cmbIPITipo).OnExit = [this] { RegraCalculoIPI(); };
    // Leaving any of these boxes, bound or not, recalculates the item.
    for (QWidget *caixa : {static_cast<QWidget *>(classe), static_cast<QWidget *>(enquadramento),
                           static_cast<QWidget *>(produtor), static_cast<QWidget *>(selo),
                           static_cast<QWidget *>(quantidadeSelo), static_cast<QWidget *>(edtIPIBase),
                           static_cast<QWidget *>(edtIPIAliquota)})
        recalcularAoSair(caixa);
}

void TmovVendasImpostosNFe::montarContribuicao(const QString &imposto)
{
    // Every name comes from the tax. For "COFINS", the page is tsCOFINS, the source dtsItemCOFINS,
    // the boxes edtCOFINSBase and so on, and the fields VL_COFINS_BC, PR_COFINS, VL_COFINS_UNIDADE
    // and VL_COFINS.
    TabSheet *pagina = pcImpostos->AddPage(u"ts"_s + imposto, imposto);
    DataSource *fonte = NovaFonte(this, u"dtsItem"_s + imposto, &dtmOvani()->tblVendasProdutos);
    auto *grupo = NovoGrupo(pagina, u"grp"_s + imposto, u" "_s + imposto + u" "_s);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(grupo);
    layout->addStretch(1);
    auto *grade = new QGridLayout(grupo);
    const auto edicao = [&](const QString &sufixo, const QString &campo) {
        return NovoEdit(grupo, u"edt"_s + imposto + sufixo, fonte, campo);
    };
    DBComboBox *cst = comboCodigos(grupo, u"cmb"_s + imposto + u"CST"_s, fonte, u"CD_"_s + imposto + u"_CST"_s,
                                   CstContribuicao, imposto + u" "_s);
    DBComboBox *tipo = comboTipoCalculo(grupo, u"cmb"_s + imposto + u"Tipo"_s, fonte, u"TP_"_s + imposto + u"_CALCULO"_s);
    DBEdit *base = edicao(u"Base"_s, u"VL_"_s + imposto + u"_BC"_s);
    DBEdit *aliquota = edicao(u"Aliquota"_s, u"PR_"_s + imposto);
    DBEdit *reais = edicao(u"AliquotaReais"_s, u"VL_"_s + imposto + u"_UNIDADE"_s);
    // NR_QUANTIDADE is the item's own quantity, shared with the IPI page, and is display only
    // here.
    DBEdit *quantidade = edicao(u"Quantidade"_s, u"NR_QUANTIDADE"_s);
    DBEdit *valor = edicao(u"Valor"_s, u"VL_"_s + imposto);
    quantidade->setReadOnly(true);
    valor->setReadOnly(true);
    // Only the PIS page marks its code caption with an asterisk.
    LinhaRotulada(grade, 0, {{imposto == u"PIS" ? u"* Situação Tributária"_s : u"Situação Tributária"_s, cst}});
    LinhaRotulada(grade, 1, {{u"Tipo de cálculo"_s, tipo}});
    LinhaRotulada(grade, 2, {{u"Valor da base de cálculo"_s, base}, {u"Alíquota (percentual)"_s, aliquota}});
    LinhaRotulada(grade, 3, {{u"Quantidade vendida"_s, quantidade}, {u"Alíquota (em reais)"_s, reais}});
    LinhaRotulada(grade, 4, {{u"Valor do PIS"_s, valor}});
    // Stores the boxes in the PIS members or the COFINS members by tax name; any name other than
    // "PIS" fills the COFINS members.
    const bool pis = imposto == u"PIS";
    (pis ? cmbPISCST : cmbCOFINSCST) = cst;
    (pis ? cmbPISTipo : cmbCOFINSTipo) = tipo;
    (pis ? edtPISBase : edtCOFINSBase) = base;
    (pis ? edtPISAliquota : edtCOFINSAliquota) = aliquota;
    (pis ? edtPISAliquotaReais : edtCOFINSAliquotaReais) = reais;
    // A PIS or COFINS code change also reruns the ICMS group rules.
    cst->OnChange = [this] { RegrasGrupos(); };
    // The quantity box is not kept as a member; RegraCalculoPIS and RegraCalculoCOFINS find it by
    // object name.
    const auto regra = [this, pis] { pis ? RegraCalculoPIS() : RegraCalculoCOFINS(); };
    tipo->OnChange = regra;
    ControlEvents::Of(tipo).OnExit = regra;
    // Leaving the base, the percentage rate or the rate in reais recalculates the item.
    for (QWidget *caixa : {static_cast<QWidget *>(base), static_cast<QWidget *>(aliquota),
                           static_cast<QWidget *>(reais)})
        recalcularAoSair(caixa);
}

// Assigns the box's single exit handler, replacing any earlier one. The recalculation runs through
// RunEvent and does not depend on which box was left.
void TmovVendasImpostosNFe::recalcularAoSair(QWidget *caixa)
{
    ControlEvents::Of(caixa).OnExit = [] { RunEvent([] { RecalcularIcmsItemVenda(); }); };
}

// With CD_CRT null, neither combo changes. "1" shows CSOSN and hides CST, "3" does the reverse,
// and any other value hides both; spaces around the value are ignored.
void TmovVendasImpostosNFe::RegraRegime()
{
    const Field &crt = dtmOvani()->tblVendasProdutos.FieldByName(u"CD_CRT"_s);
    if (crt.IsNull())
        return;
    cmbCSOSN->setVisible(crt.AsString().trimmed() == u"1");
    cmbCST->setVisible(crt.AsString().trimmed() == u"3");
}

// Does nothing until both regime and CST are filled, while CSOSN is passed even when empty. The
// flags and positions all come from RegrasGruposIcmsVenda; this method only applies them to the
// widgets.
void TmovVendasImpostosNFe::RegrasGrupos()
{
    Query &item = dtmOvani()->tblVendasProdutos;
    const Field &crt = item.FieldByName(u"CD_CRT"_s);
    const Field &cst = item.FieldByName(u"CD_CST"_s);
    if (crt.IsNull() || cst.IsNull())
        return;
    const GruposIcmsVenda g =
        RegrasGruposIcmsVenda(crt.AsString(), cst.AsString(), item.FieldByName(u"CD_CSOSN"_s).AsString());
    lblNotaICMS->setVisible(g.notaIcms);
    grpICMS->setVisible(g.icms);
    grpICMSST->setVisible(g.icmsSt);
    grpICMSSTRetido->setVisible(g.retido);
    grpCredito->setVisible(g.credito);
    lblNotaST->setVisible(g.notaSt);
    // Only the top of grpICMS changes; its x stays where montarICMS put it.
    grpICMS->move(grpICMS->x(), g.topoIcms);
    // The height fits the group's boxes at least.
    grpICMSST->setGeometry(g.esquerdaSt, g.topoSt, g.larguraSt,
                           std::max(g.alturaSt, grpICMSST->sizeHint().height()));
    edtReducaoICMS->setEnabled(g.reducaoIcms);
    edtOperacaoPropria->setVisible(g.operacaoPropria);
    // The operation box's caption is the label whose buddy is that box, and it is shown or hidden
    // together with the box.
    for (QLabel *rotulo : grpICMS->findChildren<QLabel *>())
        if (rotulo->buddy() == edtOperacaoPropria)
            rotulo->setVisible(g.operacaoPropria);
    edtOperacaoPropria->setEnabled(g.operacaoPropria);
}

// The kind applies only for the codes 00, 49, 50 and 99, and an empty or unreadable code reads as
// 0, so it also enables the kind. For example, "52" reads as 52 and disables the kind, and
// RegraCalculoIPI then disables the four value boxes.
void TmovVendasImpostosNFe::RegraTipoIPI()
{
    const int cst = inteiroImposto(dtmOvani()->tblVendasProdutos.FieldByName(u"CD_IPI_CST"_s).AsString());
    cmbIPITipo->setEnabled(cst == 0 || cst == 49 || cst == 50 || cst == 99);
    RegraCalculoIPI();
}

// With no kind applicable, base, rate, quantity and unit value are all disabled whatever
// TP_IPI_CALCULO holds; otherwise the stored kind decides.
void TmovVendasImpostosNFe::RegraCalculoIPI()
{
    if (!cmbIPITipo->isEnabled()) {
        for (QWidget *caixa : {edtIPIBase, edtIPIAliquota, edtIPIQuantidade, edtIPIUnidade})
            caixa->setEnabled(false);
        return;
    }
    regraCalculo(dtmOvani()->tblVendasProdutos.FieldByName(u"TP_IPI_CALCULO"_s).AsString(), edtIPIBase,
                 edtIPIAliquota, edtIPIQuantidade, edtIPIUnidade);
}

// edtPISQuantidade is looked up among the dialog's children, so montarContribuicao must already
// have run for "PIS"; with P or V, that box is enabled or disabled like the others.
void TmovVendasImpostosNFe::RegraCalculoPIS()
{
    regraCalculo(dtmOvani()->tblVendasProdutos.FieldByName(u"TP_PIS_CALCULO"_s).AsString(), edtPISBase,
                 edtPISAliquota, findChild<DBEdit *>(u"edtPISQuantidade"_s), edtPISAliquotaReais);
}

// Works like the PIS rule, using the COFINS fields and boxes, including the edtCOFINSQuantidade
// lookup by name.
void TmovVendasImpostosNFe::RegraCalculoCOFINS()
{
    regraCalculo(dtmOvani()->tblVendasProdutos.FieldByName(u"TP_COFINS_CALCULO"_s).AsString(), edtCOFINSBase,
                 edtCOFINSAliquota, findChild<DBEdit *>(u"edtCOFINSQuantidade"_s), edtCOFINSAliquotaReais);
}
