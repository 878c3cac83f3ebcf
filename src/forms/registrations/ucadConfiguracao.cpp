/*
 * Edits the single configuration row of tblConfiguracao through dtsConfiguracao, on six pages.
 * FormActivate puts an existing row in edit. When there is no row, it appends one and records the
 * initial values of the user fields. OK posts an edit directly. For a new row it calls
 * gravarLinhaNova, which carries only the changed fields onto a row written inside SemearUmaVez.
 * Cancel, or closing without OK, cancels whatever is pending. The price-table combo is refilled
 * whenever certain boxes are entered, and grpNFe is hidden while TP_MULTI_EMPRESA is "S".
 */
#include "forms/registrations/ucadConfiguracao.h"

#include "core/udtmSistema.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/registrations/EscolhaCertificado.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Query &configuracao()
{
    return dtmOvani()->tblConfiguracao;
}

// The fields of the row a user may change (not its key nor its stamps).
bool campoDoUsuario(const Field &campo)
{
    const QString nome = campo.FieldName();
    // Only data fields count, minus the key, the user and the update stamp. These are the fields
    // recorded at Append and compared in gravarLinhaNova.
    return campo.Kind() == FieldKind::Data && nome != u"ID_CONFIGURACAO" && nome != u"ID_USUARIO"
        && nome != u"DT_ATUALIZACAO";
}

} // namespace

TcadConfiguracao::TcadConfiguracao(QWidget *owner)
    : TmstMaster(u"cadConfiguracao"_s, owner)
{
    setWindowTitle(u"Configuração do Ovani"_s);
    TdtmOvani *ovani = dtmOvani();
    TdtmQuistavell *quistavell = dtmQuistavell();
    // Opens the datasets the lookup combos on the pages list from, along with the configuration
    // itself.
    AbrirDatasets({&ovani->tblConfiguracao, &ovani->tblEstoques, &ovani->tblComissoes,
                   &quistavell->tblFormasRecebimento, &quistavell->tblContasReceitas, &quistavell->tblContasCorrente,
                   &quistavell->tblPrazosRecebimento});
    dtsConfiguracao = new DataSource(this);
    dtsConfiguracao->setObjectName(u"dtsConfiguracao"_s);
    dtsConfiguracao->SetDataSet(&ovani->tblConfiguracao);

    QWidget *area = ClientArea();
    pcConfiguracao = new PageControl(area);
    pcConfiguracao->setObjectName(u"pcConfiguracao"_s);
    tsConfiguracao = pcConfiguracao->AddPage(u"tsConfiguracao"_s, u"Configuração"_s);
    tsProdutos = pcConfiguracao->AddPage(u"tsProdutos"_s, u"Produtos"_s);
    tsPedidos = pcConfiguracao->AddPage(u"tsPedidos"_s, u"Pedidos"_s);
    tsVendas = pcConfiguracao->AddPage(u"tsVendas"_s, u"Vendas"_s);
    tsTabelas = pcConfiguracao->AddPage(u"tsTabelas"_s, u"Tabelas"_s);
    tsNFe = pcConfiguracao->AddPage(u"tsNFe"_s, u"NFe"_s);
    montarPaginaConfiguracao();
    montarPaginaProdutos();
    montarPaginaPedidos();
    montarPaginaVendas();
    montarPaginaTabelas();
    montarPaginaNFe();

    btnOK = new QPushButton(u"OK"_s, area);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancelar = new QPushButton(u"Cancelar"_s, area);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    OnClick(btnOK, [this] { btnOKClick(); });
    OnClick(btnCancelar, [this] { btnCancelarClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(pcConfiguracao, 1);
    layout->addLayout(botoes);

    // Entering these boxes builds the price-table list again (a table may
    // have been renamed on the "Tabelas" page).
    for (QWidget *caixa : {static_cast<QWidget *>(cmbAplicacao), static_cast<QWidget *>(cmbNumeroBoletos),
                           static_cast<QWidget *>(cmbTabela), static_cast<QWidget *>(cmbCRT)})
        ControlEvents::Of(caixa).OnEnter = [this] { MontarTabelas(); };
    // Both a data change (such as ticking chkMultiEmpresa) and showing the NFe page refresh
    // grpNFe's visibility.
    dtsConfiguracao->OnDataChange = [this] { AtualizarGrupoNFe(); };
    tsNFe->OnShow = [this] { AtualizarGrupoNFe(); };
    // Called once here because no box has been entered yet. cmbTabela starts with no items.
    MontarTabelas();
    AtualizarGrupoNFe();
    resize(640, 560);
}

void TcadConfiguracao::montarPaginaConfiguracao()
{
    LinhasPagina linhas(tsConfiguracao);
    // Texts and stored codes pair by position. For example, "Madeireira" stores "M" and
    // "Marmoraria" stores "P".
    cmbAplicacao = NovoCombo(tsConfiguracao, u"cmbAplicacao"_s, dtsConfiguracao, u"TP_APLICACAO"_s,
                             {u"Comercial"_s, u"Representação"_s, u"Madeireira"_s, u"Marmoraria"_s,
                              u"Suprimentos Marítmos"_s},
                             {u"C"_s, u"R"_s, u"M"_s, u"P"_s, u"S"_s});
    linhas.campo(u"Aplicação"_s, cmbAplicacao);
    linhas.campo(u"Dígitos Lote"_s, NovoEdit(tsConfiguracao, u"edtDigitosLote"_s, dtsConfiguracao, u"NR_DIGITOS_LOTE"_s));
    cmbNumeroBoletos = NovoCombo(tsConfiguracao, u"cmbNumeroBoletos"_s, dtsConfiguracao, u"TP_NUMERO_BOLETOS"_s,
                                 {u"Sequencial"_s, u"Nota Fiscal"_s}, {u"S"_s, u"N"_s});
    linhas.campo(u"Número Boletos"_s, cmbNumeroBoletos);
}

void TcadConfiguracao::montarPaginaProdutos()
{
    LinhasPagina linhas(tsProdutos);
    linhas.campo(u"Ordem dos Produtos"_s,
                 NovoCombo(tsProdutos, u"cmbOrdemProdutos"_s, dtsConfiguracao, u"TP_ORDEM_PRODUTOS"_s,
                           {u"Inserção"_s, u"Código"_s, u"Descrição"_s}, {u"I"_s, u"C"_s, u"D"_s}));
    // The stored value is the option's index, not the amount. For example, "0,10" stores "2".
    linhas.campo(u"Arredondamento nos Preços"_s,
                 NovoCombo(tsProdutos, u"cmbArredondamento"_s, dtsConfiguracao, u"TP_ARREDONDAMENTO"_s,
                           {u"Nenhum"_s, u"0,05"_s, u"0,10"_s, u"1,00"_s, u"10,00"_s},
                           {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    // Kept in the layout, never offered.
    DBLookupCombo *formaLimite = NovoLookup(tsProdutos, u"edtFormaLimite"_s, dtsConfiguracao, u"TX_FORMA_LIMITE"_s);
    // Disabled and hidden, so TX_FORMA_LIMITE cannot be changed from this window.
    formaLimite->setEnabled(false);
    formaLimite->setVisible(false);
}

void TcadConfiguracao::montarPaginaPedidos()
{
    LinhasPagina linhas(tsPedidos);
    linhas.campo(u"Nº Máximo de Linhas"_s,
                 NovoEdit(tsPedidos, u"edtLinhasPedido"_s, dtsConfiguracao, u"NR_LINHAS_PEDIDO"_s));
    linhas.campo(u"Estoque Padrão"_s,
                 NovoLookup(tsPedidos, u"edtEstoquePedido"_s, dtsConfiguracao, u"TX_ESTOQUE_PEDIDO"_s));
}

void TcadConfiguracao::montarPaginaVendas()
{
    LinhasPagina linhas(tsVendas);
    // Created empty. MontarTabelas fills it with the price-table names and letters.
    cmbTabela = NovoCombo(tsVendas, u"cmbTabela"_s, dtsConfiguracao, u"TP_TABELA"_s, {}, {});
    linhas.campo(u"Tabela Padrão"_s, cmbTabela);
    linhas.campo(u"Comissão Padrão"_s, NovoLookup(tsVendas, u"edtComissao"_s, dtsConfiguracao, u"TX_COMISSAO"_s));
    const std::pair<const char16_t *, const char16_t *> marcas[] = {
        {u"TP_ESTOQUE_PERGUNTA", u"Perguntar se libera bloqueios de estoque"},
        {u"TP_ESTOQUE_ZERADO", u"Não permitir venda de produtos sem estoque"},
        {u"TP_ESTOQUE_NEGATIVO", u"Não permitir venda de produtos negativos"},
        {u"TP_VENDAS_LOTE", u"Avisar produtos sem LOTE"},
    };
    // mid(3) drops the "TP_" prefix, so TP_ESTOQUE_ZERADO gives the check box chkESTOQUE_ZERADO
    // bound to TP_ESTOQUE_ZERADO.
    for (const auto &[campo, legenda] : marcas)
        linhas.inteira(NovoCheck(tsVendas, u"chk"_s + QString::fromUtf16(campo).mid(3), QString::fromUtf16(legenda),
                                 dtsConfiguracao, QString::fromUtf16(campo)));
    linhas.campo(u"Nº Máximo de Linhas"_s,
                 NovoEdit(tsVendas, u"edtLinhasVenda"_s, dtsConfiguracao, u"NR_LINHAS_VENDA"_s));
    linhas.campo(u"Estoque Padrão"_s,
                 NovoLookup(tsVendas, u"edtEstoqueVenda"_s, dtsConfiguracao, u"TX_ESTOQUE_VENDA"_s));
    linhas.campo(u"Espécie"_s, NovoEdit(tsVendas, u"edtEspecie"_s, dtsConfiguracao, u"TX_ESPECIE"_s));
    linhas.campo(u"Qtd/Volume"_s,
                 NovoEdit(tsVendas, u"edtQuantidadeVolume"_s, dtsConfiguracao, u"NR_QUANTIDADE_VOLUME"_s));
    linhas.campo(u"Conta de Receita Padrão"_s,
                 NovoLookup(tsVendas, u"edtContaReceita"_s, dtsConfiguracao, u"TX_CONTA_RECEITA"_s));
    linhas.campo(u"Forma de Recebimento Padrão"_s,
                 NovoLookup(tsVendas, u"edtFormaRecebimento"_s, dtsConfiguracao, u"TX_FORMARECEBIMENTO"_s));
    linhas.campo(u"Prazo de Recebimento Padrão"_s,
                 NovoLookup(tsVendas, u"edtPrazoRecebimento"_s, dtsConfiguracao, u"TX_PRAZORECEBIMENTO"_s));
    linhas.campo(u"Conta de Recebimento Padrão"_s,
                 NovoLookup(tsVendas, u"edtContaCredito"_s, dtsConfiguracao, u"TX_CONTA_CREDITO"_s));
}

void TcadConfiguracao::montarPaginaTabelas()
{
    LinhasPagina linhas(tsTabelas);
    // One edit per letter. For example, "B" gives edtTabelaB bound to TX_TABELA_B, captioned
    // "Tabela B".
    for (QChar letra : u"ABCDEF"_s) {
        // The D caption has a trailing blank, as the window always had.
        const QString legenda = u"Tabela "_s + letra + (letra == u'D' ? u" "_s : QString());
        linhas.campo(legenda, NovoEdit(tsTabelas, u"edtTabela"_s + letra, dtsConfiguracao, u"TX_TABELA_"_s + letra));
    }
}

void TcadConfiguracao::montarPaginaNFe()
{
    auto *grade = new QGridLayout(tsNFe);
    LinhasPagina linhas(tsNFe, grade);
    linhas.campo(u"Alíquota Padrão ICMS"_s,
                 NovoEdit(tsNFe, u"edtIcmsVenda"_s, dtsConfiguracao, u"PR_ICMS_VENDA"_s));
    linhas.campo(u"Percentual ICMS Crédito"_s,
                 NovoEdit(tsNFe, u"edtIcmsCredito"_s, dtsConfiguracao, u"PR_ICMS_CREDITO"_s));
    linhas.inteira(NovoCheck(tsNFe, u"chkSimples"_s, u"Empresa Inscrita no SIMPLES"_s, dtsConfiguracao,
                             u"TP_NFE_SIMPLES"_s));
    linhas.inteira(NovoCheck(tsNFe, u"chkIsento"_s, u"Colocar mensagem para produtos isentos de ICMS"_s,
                             dtsConfiguracao, u"TP_NFE_ISENTO"_s));
    chkMultiEmpresa = NovoCheck(tsNFe, u"chkMultiEmpresa"_s, u"Multi-empresa"_s, dtsConfiguracao,
                                u"TP_MULTI_EMPRESA"_s);
    linhas.inteira(chkMultiEmpresa);
    DBCheckBox *bloquear = NovoCheck(tsNFe, u"chkBloquearSequencia"_s, u"Bloquear Sequência"_s, dtsConfiguracao,
                                     u"TP_NFE_BLOQUEAR_SEQUENCIA"_s);
    bloquear->setToolTip(u"Bloqueia a criação de uma nova venda quando existir nota pendente de emissão"_s);
    linhas.inteira(bloquear);

    QGroupBox *padroes = NovoGrupo(tsNFe, u"grpPadroes"_s, u" Padrões "_s);
    {
        LinhasPagina campos(padroes);
        // The three regimes store "1", "2" and "3" in TP_NFE_CRT.
        cmbCRT = NovoCombo(padroes, u"cmbCRT"_s, dtsConfiguracao, u"TP_NFE_CRT"_s,
                           {u"Simples Nacional"_s, u"Simples Nacional - excesso de sublimite da receita bruta"_s,
                            u"Regime Normal"_s},
                           {u"1"_s, u"2"_s, u"3"_s});
        campos.campo(u"Código de Regime Tributário"_s, cmbCRT);
        campos.campo(u"CSOSN"_s, NovoEdit(padroes, u"edtCSOSN"_s, dtsConfiguracao, u"CD_CSOSN"_s));
        campos.campo(u"IPI"_s, NovoEdit(padroes, u"edtIPI"_s, dtsConfiguracao, u"CD_IPI"_s));
        campos.campo(u"PIS"_s, NovoEdit(padroes, u"edtPIS"_s, dtsConfiguracao, u"CD_PIS"_s));
        campos.campo(u"COFINS"_s, NovoEdit(padroes, u"edtCOFINS"_s, dtsConfiguracao, u"CD_COFINS"_s));
        campos.campo(u"(NCM/SH) - Classificação Fiscal "_s,
                     NovoEdit(padroes, u"edtClassificacaoFiscal"_s, dtsConfiguracao, u"CD_CLASSIFICACAO_FISCAL"_s));
    }
    linhas.inteira(padroes);

    grpNFe = NovoGrupo(tsNFe, u"grpNFe"_s, u" Nota Fiscal Eletrônica "_s);
    {
        auto *nfe = new QGridLayout(grpNFe);
        edtCertificado = NovoEdit(grpNFe, u"edtCertificado"_s, dtsConfiguracao, u"TX_NFE_CERTIFICADO"_s);
        btnCertificado = BotaoCertificado(grpNFe);
        OnClick(btnCertificado, [this] { btnCertificadoClick(); });
        DBComboBox *estado = NovoCombo(grpNFe, u"cmbEstado"_s, dtsConfiguracao, u"TX_NFE_ESTADO"_s, SiglasEstados(),
                                       SiglasEstados());
        // Both lists are the state abbreviations. Being editable, the combo also takes a typed
        // value.
        estado->setEditable(true);
        DBComboBox *ambiente = NovoCombo(grpNFe, u"cmbAmbiente"_s, dtsConfiguracao, u"TP_NFE_AMBIENTE"_s,
                                         {u"Produção"_s, u"Teste"_s}, {u"P"_s, u"T"_s});
        ambiente->setEditable(true);
        nfe->addWidget(Rotulo(u"Número de Série do Certificado"_s, edtCertificado), 0, 0);
        nfe->addWidget(edtCertificado, 0, 1, 1, 3);
        nfe->addWidget(btnCertificado, 0, 4);
        LinhaRotulada(nfe, 1, {{u"Estado"_s, estado}, {u"Ambiente"_s, ambiente}});
        nfe->setColumnStretch(1, 1);
        nfe->setColumnStretch(3, 1);
    }
    linhas.inteira(grpNFe);
    auto *mensagem = new QLabel(u"Mensagem Fixa na Nota Fiscal"_s, tsNFe);
    linhas.inteira(mensagem);
    linhas.inteira(NovoEdit(tsNFe, u"edtMensagem1"_s, dtsConfiguracao, u"TX_NFE_MENSAGEM_1"_s));
    linhas.inteira(NovoEdit(tsNFe, u"edtMensagem2"_s, dtsConfiguracao, u"TX_NFE_MENSAGEM_2"_s));
}

void TcadConfiguracao::FormActivate()
{
    // The base activation runs first. A row already in edit keeps its pending changes, so
    // returning to the window loses nothing typed.
    TmstMaster::FormActivate();
    Query &tabela = configuracao();
    if (EmEdicao(tabela))
        return;
    if (!tabela.IsEmpty()) {
        tabela.Edit();
        return;
    }
    // An empty table gets a pending new row. Its initial user-field values are recorded so
    // gravarLinhaNova can tell what the user changed.
    tabela.Append();
    // Cleared first so that a second Append does not stack duplicate names.
    m_valoresIniciais.clear();
    for (Field *campo : tabela.Fields())
        if (campoDoUsuario(*campo))
            m_valoresIniciais.append({campo->FieldName(), campo->Value()});
}

void TcadConfiguracao::FormClose()
{
    // Closed without "OK": nothing typed here stays pending in the module.
    if (EmEdicao(configuracao()))
        configuracao().Cancel();
    TmstMaster::FormClose();
}

void TcadConfiguracao::MontarTabelas()
{
    // The names and letters are parallel lists: the combo shows the names and stores the letters.
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    cmbTabela->SetItems(tabelas.nomes, tabelas.letras);
}

void TcadConfiguracao::AtualizarGrupoNFe()
{
    // The Active check comes first, so FieldByName is never reached on a closed dataset. The group
    // is hidden when the dataset is closed or TP_MULTI_EMPRESA is "S".
    grpNFe->setVisible(configuracao().Active()
                       && configuracao().FieldByName(u"TP_MULTI_EMPRESA"_s).AsString() != u"S");
}

void TcadConfiguracao::btnCertificadoClick()
{
    const std::optional<CertificadoEscolhido> certificado = EscolherCertificado();
    // No certificate chosen leaves the row as it was.
    if (!certificado)
        return;
    // Puts the row in edit if needed. The serial then stays pending until OK posts it or Cancel
    // drops it.
    if (!EmEdicao(configuracao()))
        configuracao().Edit();
    configuracao().FieldByName(u"TX_NFE_CERTIFICADO"_s).SetAsString(certificado->NumeroSerie);
}

void TcadConfiguracao::btnOKClick()
{
    // The control with the focus writes its value first.
    QWidget *foco = QApplication::focusWidget();
    // Only a control inside this window is moved on. Moving the focus lets that control commit its
    // value to the field before posting.
    if (foco && foco->window() == this)
        SelectNextControl(foco);
    Query &tabela = configuracao();
    // A pending new row goes through gravarLinhaNova, an edited one is posted directly, and a
    // browsing row is accepted as is.
    if (tabela.State() == DatasetState::Insert) {
        // A refused write keeps the window open with the row pending again.
        if (!gravarLinhaNova())
            return;
    } else if (EmEdicao(tabela)) {
        tabela.Post();
    }
    accept();
}

void TcadConfiguracao::btnCancelarClick()
{
    if (EmEdicao(configuracao()))
        configuracao().Cancel();
    reject();
}

bool TcadConfiguracao::gravarLinhaNova()
{
    Query &tabela = configuracao();
    // What the user changed in the new row, before it is dropped.
    QList<QPair<QString, QVariant>> alterados;
    // Only fields that differ from their recorded initial value are kept. If only TP_TABELA went
    // from empty to "B", alterados holds that one pair, and every other field of the stored row
    // stays untouched.
    for (const auto &[nome, inicial] : m_valoresIniciais) {
        const QVariant valor = tabela.FieldByName(nome).Value();
        if (valor != inicial)
            alterados.append({nome, valor});
    }
    // Captures by reference, so it can run both inside SemearUmaVez and after a refusal.
    auto aplicar = [&tabela, &alterados] {
        for (const auto &[nome, valor] : alterados)
            tabela.FieldByName(nome).SetValue(valor);
    };
    // The local pending row is dropped before the table is read again.
    tabela.Cancel();
    const bool gravado = dtmSistema()->SemearUmaVez([&] {
        tabela.Close();
        // Reopening reads the table afresh, so a row stored in the meantime is edited instead of a
        // second row being appended.
        tabela.Open();
        if (tabela.IsEmpty()) {
            tabela.Append();
            // A first row is created with ID_CONFIGURACAO 1.
            tabela.FieldByName(u"ID_CONFIGURACAO"_s).SetAsInteger(1);
        } else {
            tabela.Edit();
        }
        // Whether the row is new or stored, only the changed values are written onto it.
        aplicar();
        tabela.Post();
    });
    // On refusal the table is reopened if closed and put back into Append or Edit. The typed
    // values are applied again so nothing is lost.
    if (!gravado) {
        // Refused: the row is pending again with what was typed.
        if (!tabela.Active())
            tabela.Open();
        if (!EmEdicao(tabela))
            tabela.IsEmpty() ? tabela.Append() : tabela.Edit();
        aplicar();
    }
    return gravado;
}
