#include "forms/movements/PartesDocumentoVenda.h"

#include "core/Documento.h"
#include "core/JanelasCadastro.h"
#include "core/umstDocumento.h"
#include "data/udtmQuistavell.h"
#include "forms/registrations/TabelasPreco.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

QAction *ItemMenuDocumento(QWidget *janela, QMenu *menu, const QString &nome, const QString &texto,
                           std::function<void()> acao)
{
    QAction *novo = menu->addAction(texto);
    novo->setObjectName(nome);
    QObject::connect(novo, &QAction::triggered, janela, [acao = std::move(acao)] { RunEvent(acao); });
    return novo;
}

void PrepararNumeroETabela(DBEdit *codigo, DBComboBox *tabela, const QString &chaveNumeracao)
{
    PrepararCaixaNumero(codigo, chaveNumeracao);
    const TabelasNomeadas tabelas = TabelasPrecoNomeadas();
    tabela->SetItems(tabelas.nomes, tabelas.letras);
}

QWidget *ComBotao(QWidget *controle, QPushButton *botao)
{
    return ComBotao(controle->parentWidget(), controle, botao);
}

FiltrosDocumentoVenda MontarSelecaoDocumentoVenda(QWidget *pagina,
                                                  const std::vector<std::pair<QString, QString>> &situacoes,
                                                  std::function<void()> selecionar)
{
    FiltrosDocumentoVenda filtros;
    auto *layout = new QFormLayout(pagina);
    filtros.codigo = new QLineEdit(pagina);
    filtros.codigo->setObjectName(u"edtSelCodigo"_s);
    filtros.cliente = new DBLookupCombo(pagina);
    filtros.cliente->setObjectName(u"cmbSelCliente"_s);
    filtros.cliente->SetLookup(&dtmQuistavell()->tblClientes, u"ID_CLIENTE"_s, u"TX_NOME"_s);
    const auto data = [pagina](const QString &nome) {
        auto *caixa = new QLineEdit(pagina);
        caixa->setObjectName(nome);
        caixa->setInputMask(u"99/99/9999;_"_s);
        return caixa;
    };
    filtros.inicio = data(u"edtSelInicio"_s);
    filtros.fim = data(u"edtSelFim"_s);
    filtros.situacao = new QComboBox(pagina);
    filtros.situacao->setObjectName(u"cmbSelSituacao"_s);
    for (const auto &[texto, letra] : situacoes)
        filtros.situacao->addItem(texto, letra);
    filtros.selecionar = NovoBotao(pagina, u"btnSelecionar"_s, u"&Selecionar"_s);
    OnClick(filtros.selecionar, std::move(selecionar));
    layout->addRow(u"Número"_s, filtros.codigo);
    layout->addRow(u"Cliente"_s, filtros.cliente);
    layout->addRow(u"Data Inicial"_s, filtros.inicio);
    layout->addRow(u"Data Final"_s, filtros.fim);
    layout->addRow(u"Situação"_s, filtros.situacao);
    layout->addRow(QString(), filtros.selecionar);
    return filtros;
}

QString FiltrosDocumentoVenda::Codigo() const
{
    return codigo->text().trimmed();
}

int FiltrosDocumentoVenda::Cliente() const
{
    return cliente->KeyValue().toInt();
}

QDate FiltrosDocumentoVenda::Inicio() const
{
    return QDate::fromString(inicio->text(), u"dd/MM/yyyy"_s);
}

QDate FiltrosDocumentoVenda::Fim() const
{
    return QDate::fromString(fim->text(), u"dd/MM/yyyy"_s);
}

QString FiltrosDocumentoVenda::Situacao() const
{
    return situacao->currentData().toString();
}

QString FiltrosDocumentoVenda::LegendaSituacao() const
{
    return situacao->currentText();
}

void LimitarLinhasDocumento(TmstDocumento &janela, QWidget *caixaCodigo, Dataset &itens, int limite)
{
    const int linhas = itens.Active() ? itens.RecordCount() : 0;
    const bool cabe = limite <= 0 || linhas < limite;
    caixaCodigo->setEnabled(cabe);
    janela.grdProdutos->SetAllowInsert(cabe);
    janela.stbStatus->SetPanelText(3, u"Linhas: "_s + QString::number(linhas));
}

void RecalcularAoSair(TmstDocumento &janela, QWidget *caixa, const QString &campo,
                      std::function<void(const QString &campo)> calcular)
{
    ControlEvents::Of(caixa).OnExit = [&janela, campo, calcular = std::move(calcular)] {
        if (janela.documento().Editando())
            calcular(campo);
    };
}
