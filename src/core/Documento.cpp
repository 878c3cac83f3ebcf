// A document declared on its data module: the totals that follow its items,
// and its user actions, each in one transaction.

#include "core/Documento.h"

#include "core/EncerrarPrograma.h"
#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DatasetObserver.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <QScopedValueRollback>

#include <optional>

namespace {

// How a document action was refused: with a message (shown after the
// rollback) or by the user's No (empty message, nothing shown).
struct RecusaDocumento {
    QString mensagem;
    QString foco;
    DialogService::Kind tipo;
    bool desistiu;
};

// True only while the row is being modified or is a new row not yet posted; every other state
// counts as not editing.
bool emEdicao(const Dataset &dataset)
{
    return dataset.State() == DatasetState::Edit || dataset.State() == DatasetState::Insert;
}

// The values of the current row's columns that a copy takes: stored
// columns the user may change, but the ones named.
std::vector<std::pair<Field *, QVariant>> valoresCopiados(Dataset &dataset, const QStringList &exceto)
{
    std::vector<std::pair<Field *, QVariant>> valores;
    // Only data fields the user may change are taken; fields of any other kind and read-only ones
    // are skipped, and the names in `exceto` are compared case-insensitively, so "id_venda"
    // excludes ID_VENDA.
    for (Field *campo : dataset.Fields())
        if (campo->Kind() == FieldKind::Data && !campo->ReadOnly()
            && !exceto.contains(campo->FieldName(), Qt::CaseInsensitive))
            valores.emplace_back(campo, campo->Value());
    return valores;
}

// Sets each captured value on the same Field it was read from, in capture order; the dataset must
// already be appending or editing the row that takes them.
void copiarValores(const std::vector<std::pair<Field *, QVariant>> &valores)
{
    for (const auto &[campo, valor] : valores)
        campo->SetValue(valor);
}

} // namespace

void RecusarDocumento(const QString &mensagem, const QString &foco, DialogService::Kind tipo)
{
    // Caught by executar; `desistiu` false means the message, when not empty, is shown after the
    // rollback.
    throw RecusaDocumento{mensagem, foco, tipo, false};
}

void DesistirDocumento()
{
    // The empty text and Plain kind are never used, since executar checks `desistiu` before
    // showing anything.
    throw RecusaDocumento{QString(), QString(), DialogService::Kind::Plain, true};
}

LinhasDocumento::LinhasDocumento(Dataset &itens)
    : m_itens(itens)
{
    // All rows are fetched first, so the count covers every item and not only the ones read so
    // far; an inactive dataset gives zero rows.
    itens.EnsureFresh();
    if (itens.Active())
        while (!itens.AllFetched())
            itens.FetchMore();
    m_quantidade = itens.Active() ? itens.FetchedCount() : 0;
}

// Reads by row index and column index, without moving the cursor; `linha` must be in
// 0..Quantidade()-1.
Currency LinhasDocumento::Valor(int linha, const Field &campo) const
{
    // Dialect 1 gives money as doubles: four decimals, as Field::AsCurrency
    // (a null reads as 0).
    return Currency::fromDouble(m_itens.numberAt(linha, campo.Index()));
}

// Adds Valor of rows 0 to Quantidade()-1: rows of 10.50 and 2.25 give 12.75; with no rows the
// result is a default-constructed Currency.
Currency LinhasDocumento::Soma(const Field &campo) const
{
    Currency soma;
    for (int linha = 0; linha < m_quantidade; ++linha)
        soma += Valor(linha, campo);
    return soma;
}

// The raw double, without the four-decimal Currency step that Valor applies.
double LinhasDocumento::Numero(int linha, const Field &campo) const
{
    return m_itens.numberAt(linha, campo.Index());
}

// Runs the totals when the items changed for good: a post, a delete, a
// cancelled edit, the rows read again.
class Documento::Observador : public DatasetObserver {
public:
    explicit Observador(Documento &documento) : m_documento(documento) {}
    void datasetChanged(Dataset &itens, DatasetChange change, int) override
    {
        // An item row still being typed triggers nothing; its post or cancel arrives later as a
        // change and runs the totals then.
        if (emEdicao(itens))
            return;
        switch (change) {
        case DatasetChange::Reset:
        case DatasetChange::RowChanged:
        case DatasetChange::RowInserted:
        case DatasetChange::RowRemoved:
            // RecalcularTotais checks the header's edit state and its own re-entry again, so this
            // call may still do nothing.
            if (m_documento.Editando())
                m_documento.RecalcularTotais();
            break;
        default:
            break;
        }
    }
    // Clearing the pointer keeps the destructor and Itens from detaching from a dataset that no
    // longer exists; later actions then behave as if no items were declared.
    void datasetDestroyed(Dataset &) override { m_documento.m_itens = nullptr; }

private:
    Documento &m_documento;
};

// The observer exists from the start but watches nothing until Itens attaches it.
Documento::Documento(Query &cabecalho)
    : m_cabecalho(cabecalho),
      m_observador(std::make_unique<Observador>(*this))
{
}

Documento::~Documento()
{
    if (m_itens)
        m_itens->removeObserver(m_observador.get());
}

// Detaches from any previous items dataset first, so one observer never watches two; the item
// details list is replaced, not merged.
Documento &Documento::Itens(Query &itens, std::vector<Dataset *> detalhesItem)
{
    if (m_itens)
        m_itens->removeObserver(m_observador.get());
    m_itens = &itens;
    m_detalhesItem = std::move(detalhesItem);
    m_itens->addObserver(m_observador.get());
    return *this;
}

Documento &Documento::Parcelas(Query &parcelas)
{
    m_parcelas = &parcelas;
    return *this;
}

Documento &Documento::Chaves(const QString &chaveCabecalho, const QString &codigo, const QString &chaveItem)
{
    m_chaveCabecalho = chaveCabecalho;
    m_codigo = codigo;
    m_chaveItem = chaveItem;
    return *this;
}

Documento &Documento::Tabela(const QString &tabela)
{
    m_tabela = tabela;
    return *this;
}

QVariant Documento::chaveMostrada() const
{
    // A new row (Insert) has no stored identity to show again, so it gives an invalid key, as do a
    // missing key column and a closed or empty header.
    if (m_chaveCabecalho.isEmpty() || !m_cabecalho.Active() || m_cabecalho.IsEmpty()
        || m_cabecalho.State() == DatasetState::Insert)
        return {};
    return m_cabecalho.FieldByName(m_chaveCabecalho).Value();
}

void Documento::mostrarDeNovo(const QVariant &chave)
{
    // While the header is still being edited (put back into edit by the rollback) the shown row
    // must not be replaced.
    if (!chave.isValid() || chave.isNull() || m_tabela.isEmpty() || !m_cabecalho.Active() || Editando())
        return;
    // The current row or a Locate among the rows already read is enough; only when both miss is
    // the header reopened on that key alone.
    if (chaveMostrada() == chave || m_cabecalho.Locate(m_chaveCabecalho, chave))
        return;
    m_cabecalho.Close();
    // The table and key column go into the text; the key itself is a parameter. The header keeps
    // this single-row statement afterwards.
    m_cabecalho.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE %2 = :CHAVE").arg(m_tabela, m_chaveCabecalho));
    m_cabecalho.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    m_cabecalho.Open();
}

Documento &Documento::Totais(std::function<void(LinhasDocumento &)> totais)
{
    m_totais = std::move(totais);
    return *this;
}

Documento &Documento::SomenteLeitura(const QStringList &campos)
{
    m_somenteLeitura = campos;
    return *this;
}

Documento &Documento::PainelTotais(std::vector<TotalDocumento> totais,
                                   std::function<void(const QString &campo)> recalcular)
{
    m_painelTotais = std::move(totais);
    m_recalcularAoSair = std::move(recalcular);
    return *this;
}

void Documento::RecalcularAoSair(const QString &campo)
{
    // Does nothing without a panel callback or while the header is browsed; `campo` is passed on
    // as given, possibly empty.
    if (m_recalcularAoSair && Editando())
        m_recalcularAoSair(campo);
}

Documento &Documento::Mensagens(Textos textos)
{
    m_textos = std::move(textos);
    return *this;
}

bool Documento::Editando() const
{
    // Only the header's state counts; an item being typed does not make the document editing.
    return emEdicao(m_cabecalho);
}

QVariant Documento::ChaveAtual() const
{
    // Unlike chaveMostrada, a new or empty header still returns the field's value.
    if (m_chaveCabecalho.isEmpty() || !m_cabecalho.Active())
        return {};
    return m_cabecalho.FieldByName(m_chaveCabecalho).Value();
}

void Documento::RecalcularTotais()
{
    // A formula that posts or moves an item does not start it again. The
    // totals are header fields: a window that changes items of a header it is
    // not editing (the order picking splits and merges lines, keeping the
    // sums) leaves them as they are.
    if (!m_totais || !m_itens || m_somando || !Editando())
        return;
    // Restored to its previous value when the formula returns or throws, so an item post inside
    // the formula that fires the observer stops at the `m_somando` check.
    QScopedValueRollback<bool> somando(m_somando, true);
    // Built anew each time, so each run fetches and counts the items as they are now.
    LinhasDocumento linhas(*m_itens);
    m_totais(linhas);
}

ResultadoDocumento Documento::Executar(const std::function<void()> &passos)
{
    return executar(passos, true);
}

ResultadoDocumento Documento::executar(const std::function<void()> &passos, bool transacao)
{
    // Taken before the steps: after a rollback, these tell whether the header must be put back
    // into edit and which stored document was on screen.
    const bool editando = Editando();
    const QVariant mostrada = chaveMostrada();
    RecusaDocumento recusa;
    try {
        std::optional<TransactionScope> escopo;
        if (transacao)
            escopo.emplace(m_cabecalho.connection(), EsperaDocumentoSegundos);
        passos();
        if (escopo)
            escopo->Commit();
        return {};
    } catch (const RecusaDocumento &r) {
        recusa = r;
    } catch (const EProgramaEncerrado &) {
        // Ends the program's run as it is, without restoring the header's state; any other
        // exception type also leaves executar without the restore.
        throw;
    } catch (const EAbort &) {
        // Whoever aborted (a dataset rule, the database's handler) has said why.
        recusa = {QString(), QString(), DialogService::Kind::Plain, false};
    }
    // The rollback read again the datasets that wrote: a header that was
    // being edited is edited again, with totals of the items it now shows;
    // one the action put in edit (a cancellation whose post was refused)
    // drops what the action wrote in it.
    if (editando && !Editando() && m_cabecalho.Active() && !m_cabecalho.IsEmpty()) {
        m_cabecalho.Edit();
        RecalcularTotais();
    } else if (!editando && Editando()) {
        m_cabecalho.Cancel();
    }
    // Runs after the edit is restored; mostrarDeNovo does nothing while the header is being
    // edited.
    mostrarDeNovo(mostrada);
    if (recusa.desistiu)
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    // An empty message (an Abort, or a refusal without text) shows no box but still returns
    // Recusado.
    if (!recusa.mensagem.isEmpty())
        Dialogs().Message(recusa.tipo, recusa.mensagem, DialogService::Ok);
    return {ResultadoDocumento::Situacao::Recusado, recusa.mensagem, recusa.foco};
}

ResultadoDocumento Documento::Confirmar()
{
    return Executar([this] {
        // A header already stored: still there as this workstation read it.
        if (m_cabecalho.State() == DatasetState::Edit && !m_chaveCabecalho.isEmpty())
            travarCabecalho(m_cabecalho.FieldByName(m_chaveCabecalho).OldValue());
        // A pending item is posted or dropped before the hook, and a post here runs the totals
        // through the observer.
        if (m_itens)
            m_itens->CheckBrowseMode();
        if (AoConfirmar)
            AoConfirmar();
        // The hook may already have posted the header.
        if (Editando())
            m_cabecalho.Post();
    });
}

void Documento::apagarItens(const std::function<void()> &aoApagarItem)
{
    if (!m_itens)
        return;
    // Always deletes the first row until none remain; each detail dataset is emptied while its
    // item is current, before the item goes.
    m_itens->First();
    while (!m_itens->IsEmpty()) {
        if (aoApagarItem)
            aoApagarItem();
        for (Dataset *detalhe : m_detalhesItem)
            while (detalhe->Active() && !detalhe->IsEmpty())
                detalhe->Delete();
        m_itens->Delete();
        m_itens->First();
    }
}

ResultadoDocumento Documento::LimparItens()
{
    if (!m_itens || !m_itens->Active())
        return {};
    return Executar([this] {
        m_itens->CheckBrowseMode();
        // The current item's key, null when there are no items, to stand on it again afterwards.
        const QVariant atual = m_itens->IsEmpty() ? QVariant() : m_itens->FieldByName(m_chaveItem).Value();
        m_itens->First();
        while (!m_itens->Eof()) {
            if (!m_itens->FieldByName(QStringLiteral("ID_PRODUTO")).IsNull()) {
                m_itens->Next();
                continue;
            }
            for (Dataset *detalhe : m_detalhesItem)
                while (detalhe->Active() && !detalhe->IsEmpty())
                    detalhe->Delete();
            // No Next after a Delete: the row that follows becomes current and is tested on the
            // next pass.
            m_itens->Delete();
        }
        // When the remembered item was itself removed, the first item becomes current.
        if (atual.isNull() || !m_itens->Locate(m_chaveItem, atual))
            m_itens->First();
    });
}

ResultadoDocumento Documento::Cancelar()
{
    if (Editando()) {
        // Refused before any transaction; the configured text is both shown and returned.
        Dialogs().Warning(m_textos.confirmarAntesCancelar);
        return {ResultadoDocumento::Situacao::Recusado, m_textos.confirmarAntesCancelar, QString()};
    }
    // The refusals come before the transaction starts.
    if (AntesCancelar) {
        // Without a transaction: these checks write nothing, and a refusal returns before the
        // cancel starts.
        ResultadoDocumento antes = executar(AntesCancelar, false);
        if (!antes.Feito())
            return antes;
    }
    return Executar([this] {
        // The header is browsed here, so its current key is also the stored one.
        travarCabecalho(m_cabecalho.FieldByName(m_chaveCabecalho).Value());
        apagarItens(AoCancelarItem);
        if (m_parcelas)
            while (!m_parcelas->IsEmpty())
                m_parcelas->Delete();
        // The header is edited only after its items and payments are gone, so the totals it posts
        // are those of the empty document, with the status AoCancelar gives it.
        m_cabecalho.Edit();
        RecalcularTotais();
        if (AoCancelar)
            AoCancelar();
        m_cabecalho.Post();
        // After the post, any counted row still tied to this key means another workstation added
        // one meanwhile.
        conferirRemocao(m_cabecalho.FieldByName(m_chaveCabecalho).Value());
    });
}

ResultadoDocumento Documento::Apagar()
{
    if (Editando()) {
        const QString pendentes = QStringLiteral("Existem alterações pendentes, clique em CONFIRMAR ou CANCELAR.");
        Dialogs().Message(DialogService::Kind::Confirmation, pendentes, DialogService::Ok);
        return {ResultadoDocumento::Situacao::Recusado, pendentes, QString()};
    }
    // Nothing to delete: returned as given up, with no box.
    if (!m_cabecalho.Active() || m_cabecalho.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    // The refusals and the question come before the transaction starts.
    ResultadoDocumento resultado = executar([this] {
        if (AntesApagar)
            AntesApagar();
        if (!Dialogs().Question(m_textos.perguntaApagar))
            DesistirDocumento();
    }, false);
    if (!resultado.Feito())
        return resultado;
    return remover();
}

ResultadoDocumento Documento::remover()
{
    // Code and key are taken before the transaction, because the row is gone once it is deleted;
    // with no code column the code is empty.
    const QString codigo = m_codigo.isEmpty() ? QString() : m_cabecalho.FieldByName(m_codigo).AsString();
    const QVariant chave = m_chaveCabecalho.isEmpty() ? QVariant() : m_cabecalho.FieldByName(m_chaveCabecalho).Value();
    ResultadoDocumento resultado = Executar([this, &chave] {
        travarCabecalho(chave);
        apagarItens(AoApagarItem);
        if (m_parcelas)
            while (!m_parcelas->IsEmpty())
                m_parcelas->Delete();
        if (AoApagar)
            AoApagar();
        try {
            Connection::CallerTellsRefusals quieto(m_cabecalho.connection());
            m_cabecalho.Delete();
        } catch (const DatabaseError &) {
            // Turning the database error into a refusal rolls back the items and payments deleted
            // above as well.
            RecusarDocumento(m_textos.falhaApagar);
        }
        conferirRemocao(chave);
    });
    // Only after a successful commit, outside the transaction.
    if (resultado.Feito() && AposApagar)
        AposApagar(codigo);
    return resultado;
}

ResultadoDocumento Documento::Descartar()
{
    // What the user typed since goes first: the stored row is removed.
    for (Dataset *detalhe : m_detalhesItem)
        if (emEdicao(*detalhe))
            detalhe->Cancel();
    // Order matters: an item's details, then the items and payments, then the header are cancelled
    // before anything is deleted.
    for (Query *detalhe : {m_itens, m_parcelas})
        if (detalhe && emEdicao(*detalhe))
            detalhe->Cancel();
    if (Editando())
        m_cabecalho.Cancel();
    // A header whose cancel left no row (never stored) has nothing to remove.
    if (!m_cabecalho.Active() || m_cabecalho.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    if (AntesApagar) {
        ResultadoDocumento antes = executar(AntesApagar, false);
        if (!antes.Feito())
            return antes;
    }
    return remover();
}

Documento &Documento::Concorrencia(const QString &tabelaCabecalho, const QString &condicao,
                                   const QStringList &contagens)
{
    m_tabelaCabecalho = tabelaCabecalho;
    m_condicaoCabecalho = condicao;
    m_contagensRemocao = contagens;
    return *this;
}

void Documento::travarCabecalho(const QVariant &chave)
{
    if (m_tabelaCabecalho.isEmpty() || !chave.isValid())
        return;
    Query trava(m_cabecalho.connection());
    // Setting the key to itself changes nothing but holds the row. With the example condition:
    // UPDATE OVN_VENDAS SET ID_VENDA = ID_VENDA WHERE ID_VENDA = :CHAVE AND COALESCE(TP_SITUACAO,
    // '') = :TP_SITUACAO.
    trava.SetSQL(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = :CHAVE").arg(m_tabelaCabecalho, m_chaveCabecalho)
                 + (m_condicaoCabecalho.isEmpty() ? QString() : QStringLiteral(" AND ") + m_condicaoCabecalho));
    // The condition's other parameters: the header's fields as this
    // workstation read them.
    for (const auto &parametro : trava.Params())
        parametro->SetValue(parametro->Name() == u"CHAVE"
                                ? chave
                                : QVariant(m_cabecalho.FieldByName(parametro->Name()).OldValue().toString()));
    trava.ExecSQL();
    // Zero rows: the row was deleted, or its stored values no longer satisfy the condition.
    if (trava.RowsAffected() == 0)
        RecusarDocumento(MensagemAtualizacaoSimultanea);
}

void Documento::conferirRemocao(const QVariant &chave)
{
    if (!chave.isValid())
        return;
    // Each statement needs a :CHAVE parameter and returns its count in the first column; any count
    // above zero refuses the whole action.
    for (const QString &contagem : m_contagensRemocao) {
        Query restantes(m_cabecalho.connection());
        restantes.SetSQL(contagem);
        restantes.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
        restantes.Open();
        if (restantes.Fields().front()->AsInteger() > 0)
            RecusarDocumento(MensagemAtualizacaoSimultanea);
    }
}

Documento &Documento::NaoDuplicar(const QStringList &cabecalho, const QStringList &itens)
{
    m_naoDuplicarCabecalho = cabecalho;
    m_naoDuplicarItens = itens;
    return *this;
}

ResultadoDocumento Documento::Duplicar()
{
    // Nothing to copy: returned as given up, without a box.
    if (Editando() || !m_cabecalho.Active() || m_cabecalho.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    const auto cabecalho =
        valoresCopiados(m_cabecalho, QStringList{m_chaveCabecalho, m_codigo} + m_naoDuplicarCabecalho);
    std::vector<std::vector<std::pair<Field *, QVariant>>> itens;
    if (m_itens) {
        // The item's link to its header has the header key's name.
        const QStringList exceto = QStringList{m_chaveItem, m_chaveCabecalho} + m_naoDuplicarItens;
        // The items are walked with controls disabled and the bookmark restored, so the window
        // does not show the cursor moving.
        m_itens->DisableControls();
        const Bookmark posicao = m_itens->GetBookmark();
        for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
            itens.push_back(valoresCopiados(*m_itens, exceto));
        m_itens->GotoBookmark(posicao);
        m_itens->EnableControls();
    }
    ResultadoDocumento resultado = Executar([&] {
        m_cabecalho.Append();
        copiarValores(cabecalho);
        // The new header is stored first, then put back into edit, so the copied items are
        // appended under a stored row and the observer's totals run while they post.
        m_cabecalho.Post();
        m_cabecalho.Edit();
        for (const auto &item : itens) {
            m_itens->Append();
            copiarValores(item);
            m_itens->Post();
        }
    });
    if (resultado.Feito()) {
        Dialogs().ShowMessage(m_textos.duplicado);
        // On success the result carries the shown text even though its situation is Feito.
        resultado.mensagem = m_textos.duplicado;
    }
    return resultado;
}

void Documento::LancarProduto(int produto, double quantidade)
{
    if (!m_itens)
        return;
    // A pending item is posted first, so the Locate below searches stored rows only.
    m_itens->CheckBrowseMode();
    Field &campoQuantidade = m_itens->FieldByName(QStringLiteral("NR_QUANTIDADE"));
    if (m_itens->Locate(QStringLiteral("ID_PRODUTO"), produto)) {
        m_itens->Edit();
        // An existing line of the product adds to its quantity: 2 plus a code read of 1 gives 3.
        campoQuantidade.SetAsFloat(campoQuantidade.AsFloat() + quantidade);
    } else {
        m_itens->Append();
        m_itens->FieldByName(QStringLiteral("ID_PRODUTO")).SetAsInteger(produto);
        campoQuantidade.SetAsFloat(quantidade);
    }
    if (AoLancarProduto)
        AoLancarProduto();
    // Runs without a transaction; the post fires the observer, which works out the totals while
    // the header is being edited.
    m_itens->Post();
}
