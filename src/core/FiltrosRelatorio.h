#pragma once

#include <QDate>
#include <QGroupBox>
#include <QString>
#include <QVariant>

class CheckListBox;
class DBDateEdit;
class DBRadioGroup;
class DBLookupCombo;
class Dataset;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The filter controls of the report windows. Each is a group box titled
// with the filtered entity (" Cliente ") that a window places in its grid;
// the controls inside are named as the Parts name them, so tests find them.

// A filter pair: the box "Todos" (ticked at start) and a drop-down list on a
// data module's dataset. Entering the combo unticks the box, entering the
// box clears the combo; nothing else links them. A run reads the lookup
// dataset's current record (the combo moves the dataset to the row chosen),
// so a pair whose box is unticked and whose combo was cleared filters by
// that record, and the title names it.
//
//   auto *cliente = new FiltroPar(this, " Cliente ", "chkCliente", "edtCliente",
//                                 dtmQuistavell()->tblClientes, "ID_CLIENTE", "TX_NOME", "Cliente: ");
//   if (cliente->Ativo()) sql.Igual("OVN_PEDIDOS.ID_CLIENTE", cliente->Id());
//   pecas << cliente->Peca();                      // "Cliente: ANA" or ""
class FiltroPar : public QGroupBox {
    Q_OBJECT
public:
    FiltroPar(QWidget *parent, const QString &titulo, const QString &nomeCaixa, const QString &nomeCombo,
              Dataset &lista, const QString &campoChave, const QString &campoNome, const QString &rotuloPeca,
              const QString &legendaTodos = QStringLiteral("Todos"));

    QCheckBox *chkTodos;
    DBLookupCombo *edtCombo;

    // The box is unticked: the filter applies.
    bool Ativo() const;
    // The key, the shown text, or any field of the lookup dataset's current record.
    QVariant Id() const;
    QString Nome() const;
    QVariant Valor(const QString &campo) const;
    // The title piece: the caption and the shown text, empty when inactive.
    QString Peca() const;
    // For a run started without the window (the commission management
    // window): the box's state and the row chosen.
    void Definir(bool todos, const QVariant &id = {});
    Dataset &Lista() const { return m_lista; }

private:
    Dataset &m_lista;
    QString m_chave;
    QString m_nome;
    QString m_rotulo;
};

// A required choice: a drop-down list on a data module's dataset without a
// "Todos" box (the representative or the referrer of a commission report).
class FiltroEscolha : public QGroupBox {
    Q_OBJECT
public:
    FiltroEscolha(QWidget *parent, const QString &titulo, const QString &nomeCombo, Dataset &lista,
                  const QString &campoChave, const QString &campoNome);

    DBLookupCombo *edtCombo;

    // A row is chosen (the combo is not empty).
    bool Escolhido() const;
    QVariant Id() const;
    QString Nome() const;
};

// A pair on a combo of fixed items, each standing for a one-letter code
// (" Situação ": "Aguardando" A, "Cancelado" X ...).
class FiltroItens : public QGroupBox {
    Q_OBJECT
public:
    FiltroItens(QWidget *parent, const QString &titulo, const QString &nomeCaixa, const QString &nomeCombo,
                const QList<std::pair<QString, QString>> &itens, const QString &rotuloPeca,
                const QString &legendaTodos = QStringLiteral("Todas"));

    QCheckBox *chkTodos;
    QComboBox *edtCombo;

    bool Ativo() const;
    QString Codigo() const;  // the chosen item's code (the first item's when none is chosen)
    QString Texto() const;
    QString Peca() const;

private:
    QList<std::pair<QString, QString>> m_itens;
    QString m_rotulo;
};

// A pair on a typed text (" Nº Lote ", " Nº Serie "): entering the edit
// unticks the box.
class FiltroTexto : public QGroupBox {
    Q_OBJECT
public:
    FiltroTexto(QWidget *parent, const QString &titulo, const QString &nomeCaixa, const QString &nomeEdit,
                const QString &rotuloPeca, const QString &legendaTodos = QStringLiteral("Todos"));

    QCheckBox *chkTodos;
    QLineEdit *edtTexto;

    bool Ativo() const;
    QString Texto() const;
    QString Peca() const;

private:
    QString m_rotulo;
};

// "Multiseleção" inside a group: the box shows the check list, which holds
// one item per record of a dataset, in its order (filled at once, or when
// the box is ticked for large lists).
class FiltroMultiplo : public QObject {
    Q_OBJECT
public:
    // The box and the list go into `grupo`'s layout (a QVBoxLayout or
    // QGridLayout is created when it has none).
    FiltroMultiplo(QGroupBox *grupo, const QString &nomeCaixa, const QString &nomeLista, Dataset &lista,
                   const QString &campoTexto, bool carregarAoMarcar = false);

    QCheckBox *chkMulti;
    CheckListBox *lstItens;

    bool Ativo() const;
    void Carregar();
    // The values of `campo` of the ticked records. Nothing ticked: the
    // message "Marque ao menos um item da lista de <entity>." and Abort(),
    // before any SQL, and the window stays as it was.
    QVariantList Marcados(const QString &campo) const;

private:
    Dataset &m_lista;
    QString m_campoTexto;
    QString m_entidade;
};

// " Período " with two date pickers ("dd/mm/yyyy", empty at start) and
// "até" between them.
class FiltroPeriodo : public QGroupBox {
    Q_OBJECT
public:
    explicit FiltroPeriodo(QWidget *parent, const QString &titulo = QStringLiteral(" Período "));

    DBDateEdit *edtDataInicial;
    DBDateEdit *edtDataFinal;

    // Null when the picker is empty (ConsultaRelatorio::Periodo turns that
    // into the zero date; Desde/Ate leave the bound out).
    QDate Inicio() const;
    QDate Fim() const;
    void Definir(const QDate &inicio, const QDate &fim);
    // "Período: " + start text + " a " + end text (empty pickers: empty texts).
    QString Texto(const QString &prefixo = QStringLiteral("Período: ")) const;
};

// An option group (" Formato ", " Ordem ", " Tipo "): radio buttons standing
// alone, the item `inicial` chosen.
DBRadioGroup *NovoGrupoOpcoes(QWidget *parent, const QString &nome, const QString &titulo, const QStringList &itens,
                              int inicial = 0, int colunas = 1);
