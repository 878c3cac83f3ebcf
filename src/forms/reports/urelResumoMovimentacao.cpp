/*
 * Builds and runs the movement spreadsheet. Two check lists are filled from tblPontosVenda and
 * tblClasses, the period starts on the current month's working days, and three progress bars sit
 * beside them. Checked class ids reach FiltroPlanilhaMovimentacao through a Preencher callback.
 * Checked points of sale are added in btnVisualizarClick, which locates each id to read its name,
 * stock id and cost-centre id. The result is computed on IBODatabase, written to the chosen .xlsx
 * file and handed to AbrirPlanilha.
 */
#include "forms/reports/urelResumoMovimentacao.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/PlanilhaMovimentacao.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/PlanilhaMovimentacaoXlsx.h"
#include "platform/base/Exception.h"
#include "platform/base/ExternalProgram.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DialogService.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A check list of a dataset's rows with "Sel. Todos"; the ids kept in list order.
CheckListBox *listaResumo(QWidget *pai, const QString &titulo, const QString &nome, Dataset &dados,
                          const QString &campoTexto, const QString &campoId, QVariantList &ids, QGroupBox *&grupo)
{
    // The group box is handed back through grupo so the caller can place the whole block, while
    // the list itself is the return value.
    grupo = new QGroupBox(titulo, pai);
    auto *coluna = new QVBoxLayout(grupo);
    auto *lista = new CheckListBox(grupo);
    lista->setObjectName(nome);
    // An unopened dataset is opened here, and the loop below leaves its cursor at the end.
    if (!dados.Active())
        dados.Open();
    // Each row adds one item and one id, so item i and the i-th id appended by this call come from
    // the same row; ids is appended to, never cleared here.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        lista->AddItem(dados.FieldByName(campoTexto).AsString());
        ids << dados.FieldByName(campoId).Value();
    }
    auto *todos = new QPushButton(QStringLiteral("Sel. Todos"), grupo);
    // mid(3) drops the "chk" prefix, so "chkClasses" gives "btnTodosClasses".
    todos->setObjectName(QStringLiteral("btnTodos") + nome.mid(3));
    OnClick(todos, [lista] {
        for (int i = 0; i < lista->Count(); ++i)
            lista->SetChecked(i, true);
    });
    coluna->addWidget(lista);
    coluna->addWidget(todos);
    return lista;
}

// The first working day of the month (a Saturday or Sunday moves to Monday)
// and the last one (back to Friday).
std::pair<QDate, QDate> mesUtilResumo(const QDate &hoje)
{
    QDate inicio(hoje.year(), hoje.month(), 1);
    QDate fim(hoje.year(), hoje.month(), hoje.daysInMonth());
    // Qt numbers Monday 1 through Sunday 7, so anything after Friday is Saturday or Sunday; a
    // month whose 1st is a Saturday starts on the 3rd.
    while (inicio.dayOfWeek() > Qt::Friday)
        inicio = inicio.addDays(1);
    // Likewise a last day falling on a Sunday steps back two days to the Friday.
    while (fim.dayOfWeek() > Qt::Friday)
        fim = fim.addDays(-1);
    return {inicio, fim};
}

}  // namespace

TrelResumoMovimentacao::TrelResumoMovimentacao(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relResumoMovimentacao"), QStringLiteral("Planilha de Movimentação"), parent),
      AbrirPlanilha([](const QString &arquivo) { ShellOpen(arquivo); })
{
    QGroupBox *grupo = nullptr;
    // grupo receives each new group box and is placed at once, before the next call overwrites it.
    chkPontosVenda = listaResumo(ClientArea(), QStringLiteral(" Pontos de Venda "), QStringLiteral("chkPontosVenda"),
                                 dtmOvani()->tblPontosVenda, QStringLiteral("TX_NOME"), QStringLiteral("ID_PONTOVENDA"),
                                 m_pontos, grupo);
    Colocar(grupo, 0, 0);
    chkClasses = listaResumo(ClientArea(), QStringLiteral(" Classes "), QStringLiteral("chkClasses"),
                             dtmOvani()->tblClasses, QStringLiteral("TX_DESCRICAO"), QStringLiteral("ID_CLASSE"),
                             m_classes, grupo);
    Colocar(grupo, 0, 1);
    periodo = new FiltroPeriodo(ClientArea());
    const auto [inicio, fim] = mesUtilResumo(QDate::currentDate());
    periodo->Definir(inicio, fim);
    Colocar(periodo, 1, 0);
    Preencher(&FiltroPlanilhaMovimentacao::inicio, &FiltroPlanilhaMovimentacao::fim, periodo);
    // Class ids are taken by check index from m_classes, which works because listaResumo filled
    // the list and the ids in the same order.
    Preencher<FiltroPlanilhaMovimentacao>([this](FiltroPlanilhaMovimentacao &filtro) {
        for (int i = 0; i < chkClasses->Count(); ++i) {
            if (chkClasses->Checked(i))
                filtro.classes << m_classes[i];
        }
    });
    auto *progresso = new QWidget(ClientArea());
    auto *barras = new QVBoxLayout(progresso);
    for (auto [barra, nome] : {std::pair{&pbClasses, "pbClasses"}, {&pbProdutos, "pbProdutos"}, {&pbPontos, "pbPontos"}}) {
        *barra = new QProgressBar(progresso);
        (*barra)->setObjectName(QString::fromLatin1(nome));
        barras->addWidget(*barra);
    }
    Colocar(progresso, 1, 1);
}

TrelResumoMovimentacao::~TrelResumoMovimentacao() = default;

void TrelResumoMovimentacao::btnVisualizarClick()
{
    // Each missing date is warned about and Abort called before the filter is read, a file is
    // chosen or anything is computed.
    if (!periodo->Inicio().isValid()) {
        Dialogs().Warning(QStringLiteral("Preencha a data inicial"));
        Abort();
    }
    if (!periodo->Fim().isValid()) {
        Dialogs().Warning(QStringLiteral("Preencha a data final"));
        Abort();
    }
    auto filtro = LerFiltro<FiltroPlanilhaMovimentacao>();
    QStringList nomes;
    Dataset &pontos = dtmOvani()->tblPontosVenda;
    for (int i = 0; i < chkPontosVenda->Count(); ++i) {
        // Unchecked rows are skipped, and so are ids Locate no longer finds. A hit leaves
        // tblPontosVenda on that row for the three reads below.
        if (!chkPontosVenda->Checked(i) || !pontos.Locate(QStringLiteral("ID_PONTOVENDA"), m_pontos[i]))
            continue;
        filtro.pontos.push_back({pontos.FieldByName(QStringLiteral("TX_NOME")).AsString(),
                                 pontos.FieldByName(QStringLiteral("ID_ESTOQUE")).Value(),
                                 pontos.FieldByName(QStringLiteral("ID_CENTROCUSTO")).Value()});
        // nomes grows in step with filtro.pontos, giving one name for each point actually added.
        nomes << filtro.pontos.back().nome;
    }
    const QString arquivo = Dialogs().SaveFileName(QStringLiteral("Planilha de Movimentação"),
                                                   QStringLiteral("Planilhas (*.xlsx)"), QStringLiteral("xlsx"),
                                                   QString(), QStringLiteral("Planilha de Movimentação.xlsx"));
    // An empty name means the save dialog was cancelled, so nothing is computed or written.
    if (arquivo.isEmpty())
        return;
    std::vector<ClassePlanilha> classes;
    {
        // The wait cursor lives only for this block, so it is released before the spreadsheet is
        // opened.
        WaitCursor ampulheta;
        // pbClasses is driven as a single step: 0 of 1 before the calculation, 1 of 1 after it.
        pbClasses->setMaximum(1);
        pbClasses->setValue(0);
        classes = CalcularPlanilhaMovimentacao(dtmSistema()->IBODatabase, filtro);
        pbClasses->setValue(1);
        Passo();
        // The period caption joins the two date fields' texts as "start - end".
        GravarPlanilhaMovimentacao(arquivo,
                                   QStringLiteral("%1 - %2").arg(periodo->edtDataInicial->text(),
                                                                 periodo->edtDataFinal->text()),
                                   nomes, classes);
    }
    AbrirPlanilha(arquivo);
}
