/*
 * Runs the dialog that prepares another database for the point of sale current in the data
 * module's points-of-sale table. FormShow fills the database edit from this system's own
 * connection and fills the code range from the current row. btnInicializarClick then checks the
 * typed name and saves the range through salvarFaixa. It asks for confirmation and an
 * administrator login, and hands a PontoVendaInicializado built from the row to
 * InicializarBancoPontoVenda over a separate Connection. Each step writes a line to the read-only
 * memo through escrever, and a DatabaseError is logged, written and shown, ending the run.
 */
#include "forms/registrations/ucadPontosVendaInicializar.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/pdv/InicializacaoPontoVenda.h"
#include "core/JanelasCadastro.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every method here works on whichever row tblPontosVenda has current when it runs, so the dialog
// follows the point of sale the caller left current.
Dataset &pontoVendaAtual()
{
    return dtmOvani()->tblPontosVenda;
}

// A null code field leaves its edit empty.
QString textoCodigo(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// Text that is not a whole number, including an empty edit, becomes a null QVariant rather than
// zero. For example, " 150 " gives 150 and "" gives null, so a blank limit reaches
// RecusaFaixaCodigos and the row as null.
QVariant codigoDigitado(const QLineEdit *edit)
{
    bool ok = false;
    const int valor = edit->text().trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// The same title serves the window and both login prompts.
QString tituloInicializacao()
{
    return u"Inicializar Banco de Dados"_s;
}

} // namespace

// Builds the three edits, the two buttons and the output memo on the client area; their contents
// are filled only in FormShow.
TcadPontosVendaInicializar::TcadPontosVendaInicializar(QWidget *owner)
    : TmstMaster(u"cadPontosVendaInicializar"_s, owner)
{
    setWindowTitle(tituloInicializacao());
    QWidget *area = ClientArea();
    auto novaLinha = [area](const QString &nome) {
        auto *edit = new QLineEdit(area);
        edit->setObjectName(nome);
        return edit;
    };
    edtBancoDados = novaLinha(u"edtBancoDados"_s);
    edtCodigoInicial = novaLinha(u"edtCodigoInicial"_s);
    edtCodigoFinal = novaLinha(u"edtCodigoFinal"_s);
    // Both code edits accept only whole numbers from 1 up to the largest 32-bit int, so a typed
    // code can be neither zero nor negative; either edit may still be left empty.
    for (QLineEdit *codigo : {edtCodigoInicial, edtCodigoFinal})
        codigo->setValidator(new QIntValidator(1, 2147483647, codigo));
    btnInicializar = NovoBotao(area, u"btnInicializar"_s, u"Inicializar"_s);
    btnFechar = NovoBotao(area, u"btnFechar"_s, u"Fechar"_s);
    memSaida = new QPlainTextEdit(area);
    memSaida->setObjectName(u"memSaida"_s);
    memSaida->setReadOnly(true);
    OnClick(btnInicializar, [this] { btnInicializarClick(); });
    // Fechar just rejects the dialog.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *campos = new QGridLayout;
    campos->addWidget(Rotulo(u"Banco de Dados"_s, edtBancoDados), 0, 0);
    campos->addWidget(edtBancoDados, 0, 1, 1, 3);
    LinhaRotulada(campos, 1, {{u"Código Inicial"_s, edtCodigoInicial}, {u"Código Final"_s, edtCodigoFinal}});
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(area);
    layout->addLayout(campos);
    layout->addWidget(memSaida, 1);
    layout->addLayout(LinhaBotoes({btnInicializar, btnFechar}));
    resize(560, 380);
}

// On each show, the database edit starts with this system's own database name and the range with
// the current point of sale's values. The user types the target database over it; left unchanged,
// the run is later stopped by MesmoBancoDeDados.
void TcadPontosVendaInicializar::FormShow()
{
    TmstMaster::FormShow();
    edtBancoDados->setText(dtmSistema()->IBODatabase.DatabaseName());
    edtCodigoInicial->setText(textoCodigo(pontoVendaAtual().FieldByName(u"ID_CODIGO_INICIAL"_s).Value()));
    edtCodigoFinal->setText(textoCodigo(pontoVendaAtual().FieldByName(u"ID_CODIGO_FINAL"_s).Value()));
}

// Each line is painted before the next step runs: processEvents lets the memo repaint while clicks
// and keys are left for later.
void TcadPontosVendaInicializar::escrever(const QString &linha)
{
    memSaida->appendPlainText(linha);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The typed range is checked against the database before anything changes, and a refusal shows its
// text and leaves the row as it was. On success the row is put in edit, both limits are written
// (null for a blank edit) and posted at once. The range therefore stays saved even if the user
// then declines the confirmation.
bool TcadPontosVendaInicializar::salvarFaixa()
{
    Dataset &pontoVenda = pontoVendaAtual();
    const FaixaCodigos faixa{codigoDigitado(edtCodigoInicial), codigoDigitado(edtCodigoFinal)};
    if (const std::optional<QString> recusa =
            RecusaFaixaCodigos(dtmSistema()->IBODatabase, pontoVenda.FieldByName(u"ID_PONTOVENDA"_s).Value(), faixa)) {
        Dialogs().Warning(*recusa);
        return false;
    }
    pontoVenda.Edit();
    pontoVenda.FieldByName(u"ID_CODIGO_INICIAL"_s).SetValue(faixa.inicial);
    pontoVenda.FieldByName(u"ID_CODIGO_FINAL"_s).SetValue(faixa.final);
    pontoVenda.Post();
    return true;
}

// The order matters: the target name is checked, then the range is saved, then the user confirms,
// then the login is asked. Any refusal or cancel returns before a connection to the target is
// made.
void TcadPontosVendaInicializar::btnInicializarClick()
{
    Dataset &pontoVenda = pontoVendaAtual();
    const QString banco = edtBancoDados->text().trimmed();
    const QString nome = pontoVenda.FieldByName(u"TX_NOME"_s).AsString();
    if (banco.isEmpty()) {
        Dialogs().Warning(u"Informe o banco de dados do ponto de venda."_s);
        return;
    }
    if (!salvarFaixa())
        return;
    if (!Dialogs().Question(u"O banco de dados %1 será inicializado para o ponto de venda %2: os pontos de venda "
                            "e a numeração desse banco serão substituídos. Confirma?"_s.arg(banco, nome)))
        return;
    // The administrator name defaults to SYSDBA; cancelling, or leaving the name blank after
    // trimming, stops here.
    const std::optional<QString> usuario =
        Dialogs().InputQuery(tituloInicializacao(), u"Usuário administrador do banco de dados do ponto de venda:"_s, u"SYSDBA"_s);
    if (!usuario || usuario->trimmed().isEmpty())
        return;
    // An empty password is accepted; only cancelling stops.
    const std::optional<QString> senha = Dialogs().PasswordQuery(tituloInicializacao(), u"Senha do usuário %1:"_s.arg(*usuario));
    if (!senha)
        return;

    // The values sent are read back from the row just posted, not from the edits, so the target
    // receives the range exactly as saved.
    PontoVendaInicializado dados{pontoVenda.FieldByName(u"ID_PONTOVENDA"_s).Value(),
                                 {pontoVenda.FieldByName(u"ID_CODIGO_INICIAL"_s).Value(),
                                  pontoVenda.FieldByName(u"ID_CODIGO_FINAL"_s).Value()},
                                 {}};
    // The mail settings travel as field-name/value pairs, one for each name CamposEmailPontoVenda
    // gives, read from the same row.
    for (const QString &campo : CamposEmailPontoVenda())
        dados.email.insert(campo, pontoVenda.FieldByName(campo).Value());

    // A connection of its own, so IBODatabase, this system's connection, is never the one handed
    // to the initialisation.
    Connection destino;
    destino.SetDatabaseName(banco);
    destino.SetUser(usuario->trimmed());
    destino.SetPassword(*senha);
    try {
        escrever(u"Conectando..."_s);
        destino.Connect();
        // The typed name may reach this system's own database by another path. The two open
        // connections are compared, and on a match the target is disconnected and nothing is
        // written.
        if (MesmoBancoDeDados(dtmSistema()->IBODatabase, destino)) {
            escrever(u"Desconectando..."_s);
            destino.Disconnect();
            Dialogs().Warning(u"O banco de dados %1 é o banco de dados deste sistema e não pode ser inicializado "
                              "como banco de um ponto de venda."_s.arg(banco));
            return;
        }
        // Each step InicializarBancoPontoVenda reports becomes one memo line.
        InicializarBancoPontoVenda(destino, dados, nome, [this](const QString &passo) { escrever(passo); });
        escrever(u"Desconectando..."_s);
        destino.Disconnect();
    } catch (const DatabaseError &erro) {
        dtmSistema()->GravarLogErroBanco(erro);
        escrever(u"Falha: "_s + erro.messageLines().join(u' '));
        Dialogs().Error(u"Não foi possível inicializar o banco de dados %1.\n%2"_s.arg(
            banco, erro.messageLines().join(u'\n')));
        return;
    }
    escrever(u"Banco de dados inicializado."_s);
}
