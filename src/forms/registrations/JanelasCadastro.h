#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class DBMemo;
class DataSource;
class Dataset;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// What the registration windows share.

// The fixed list of a registration's situation: "Ativo" A, "Inativo" I.
QStringList LegendasSituacao();
QStringList ValoresSituacao();
// The 27 state abbreviations, in the order of the fiscal tables (AC, AL,
// AP, AM, ... TO).
QStringList SiglasEstados();

// A grid column over TP_SITUACAO (or another field) chosen from "Ativo" and
// "Inativo".
void ColunaSituacao(DBGrid *grid, const QString &campo = QStringLiteral("TP_SITUACAO"), int largura = 10,
                    const QString &titulo = QStringLiteral("Situação"));
// Check-box columns storing "S" / "N", each with its title.
struct ColunaMarcada {
    QString campo;
    QString titulo;
};
void ColunasMarcadas(DBGrid *grid, std::initializer_list<ColunaMarcada> colunas);

// Opens the datasets that are closed; an open one keeps its rows, its
// position and whatever a window below shows of it.
void AbrirDatasets(std::initializer_list<Dataset *> datasets);

// The datasets of a window's list that it found closed and opened: on
// closing, the window closes these and no other (a window below may still
// show the rest).
class DatasetsAbertos {
public:
    void Abrir(std::initializer_list<Dataset *> datasets);
    void Fechar();

private:
    std::vector<Dataset *> m_abertos;
};

// The system users (SIS_USUARIOS), which the status bars read for the last
// editor of a row.
void AbrirUsuarios();

// A label for a control, with its mnemonic pointing at it.
QLabel *Rotulo(const QString &texto, QWidget *controle);

// Data-aware controls bound to a field of a data source, named as the
// window names them (tests find them by that name).
DBEdit *NovoEdit(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo);
DBMemo *NovoMemo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo);
// Ticked for `marcado` ("S" unless said), storing `desmarcado` when not.
DBCheckBox *NovoCheck(QWidget *pai, const QString &nome, const QString &legenda, DataSource *fonte,
                      const QString &campo, const QString &marcado = QStringLiteral("S"),
                      const QString &desmarcado = QStringLiteral("N"));
// A list-only combo of captions storing their values.
DBComboBox *NovoCombo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo,
                      const QStringList &legendas, const QStringList &valores);
// A combo of the rows of `lista`, shown by `exibido`, storing `chave`.
DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo, Dataset *lista,
                          const QString &chave, const QString &exibido);

// The parts of a picker window: a read-only grid over `dataset` whose
// current row is the choice; the first button and a double click on the
// grid end the window accepted, the second one rejected. The grid and the
// buttons fill `area`.
struct PartesEscolha {
    DBGrid *grade;
    QPushButton *aceitar;
    QPushButton *recusar;
};
PartesEscolha MontarEscolha(QDialog *janela, QWidget *area, Dataset *dataset, const QString &nomeAceitar,
                            const QString &textoAceitar, const QString &nomeRecusar, const QString &textoRecusar);

// A client-side filter put on a shared dataset for a while: when it ends,
// the dataset's own filter comes back and the row chosen meanwhile stays
// the current one (found again by `chave`).
class FiltroTemporario {
public:
    FiltroTemporario(Dataset &dataset, const QString &filtro, const QString &chave);
    ~FiltroTemporario();
    FiltroTemporario(const FiltroTemporario &) = delete;
    FiltroTemporario &operator=(const FiltroTemporario &) = delete;

private:
    Dataset &m_dataset;
    QString m_chave;
    QString m_filtroAnterior;
    bool m_filtradoAntes;
};
