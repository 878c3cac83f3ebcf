/*
 * Builds the marking window over a shared dataset. The constructor opens the dataset if it is
 * closed and wires a read-only grid whose double click toggles the current row's mark and whose
 * cell colours follow each row's mark. It then installs the window's temporary filter. The filter
 * lives in m_filtro from construction until FormClose, which drops it before the base close runs.
 * Filtrar can swap it at any time and always returns the cursor to the first row.
 */
#include "core/umstMarcacao.h"

#include "core/JanelasCadastro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

#include <QPushButton>

TmstMarcacao::TmstMarcacao(const QString &name, const QString &titulo, Dataset &dados, const QString &campoChave,
                           const QString &campoMarca, const QString &filtro, QWidget *parent)
    : TmstRelatorio(name, titulo, parent), m_dados(dados), m_chave(campoChave), m_marca(campoMarca)
{
    // A dataset already open elsewhere is left as it is; only a closed one is opened here.
    if (!m_dados.Active())
        m_dados.Open();
    grdDados = new DBGrid(ClientArea());
    grdDados->setObjectName(QStringLiteral("grdDados"));
    grdDados->SetReadOnly(true);
    grdDados->SetRowSelect(true);
    grdDados->setMinimumSize(520, 260);
    grdDados->SetDataSet(&m_dados);
    grdDados->OnDblClick = [this] { AlternarMarca(); };
    grdDados->OnCalcCellColors = [this](int linha, const QString &, DBGrid::CellColors &cores) {
        // The colour is read from the painted row's own mark, not from the current record: "S"
        // paints cyan, and anything else ("N", empty or another value) paints white.
        cores.background = grdDados->RowValue(linha, m_marca).toString() == u"S" ? QColor(Qt::cyan) : QColor(Qt::white);
    };
    btnDesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar Todos"), ClientArea());
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { DesmarcarTodos(); });
    Filtrar(filtro);
}

TmstMarcacao::~TmstMarcacao() = default;

void TmstMarcacao::Filtrar(const QString &filtro)
{
    // The old filter is destroyed before a new one is built, so filters never stack; an empty
    // filtro leaves none, showing the dataset's own rows.
    m_filtro.reset();
    if (!filtro.isEmpty())
        m_filtro = std::make_unique<FiltroTemporario>(m_dados, filtro, m_chave);
    m_dados.First();
}

void TmstMarcacao::AlternarMarca()
{
    if (m_dados.IsEmpty())
        return;
    Field &marca = m_dados.FieldByName(m_marca);
    // Any value other than "S" becomes "S", so an empty mark is toggled on.
    const QString nova = marca.AsString() == u"S" ? QStringLiteral("N") : QStringLiteral("S");
    m_dados.Edit();
    marca.SetAsString(nova);
    m_dados.Post();
}

void TmstMarcacao::FormClose()
{
    m_filtro.reset();
    TmstRelatorio::FormClose();
}
