#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QObject;
class SingleInstanceGuard;
class TfrmOvani;

struct LoginBanco;

// The program's entry: "--criar-banco BANCO" creates a new database with the
// schema and ends (with the database login of the sistema.ini beside the
// program, for a server); otherwise the program starts (second-instance
// question, Qt's Portuguese texts, data modules, main window) and runs the
// event loop.
int runOvani(int argc, char **argv);

// Creates a new database with the program's schema: a file of the embedded
// engine (its folder made when missing; an existing file is refused), or,
// named "host:/path" or "host/port:/path", a database on that Firebird
// server, created with `login`, which becomes its owner. Throws on failure.
void createDatabase(const QString &banco, const LoginBanco &login);

// The long-lived objects of a run, in the order they were created; they are
// destroyed in the reverse order.
class ObjetosPrograma {
public:
    ObjetosPrograma() = default;
    ~ObjetosPrograma();
    ObjetosPrograma(const ObjetosPrograma &) = delete;
    ObjetosPrograma &operator=(const ObjetosPrograma &) = delete;

    template <class T, class... Args>
    T *criar(Args &&...args);

    const std::vector<std::unique_ptr<QObject>> &objetos() const { return m_objetos; }
    TfrmOvani *janelaPrincipal() const { return m_janelaPrincipal; }
    void setJanelaPrincipal(TfrmOvani *janela) { m_janelaPrincipal = janela; }

private:
    std::vector<std::unique_ptr<QObject>> m_objetos;
    TfrmOvani *m_janelaPrincipal = nullptr;
};

template <class T, class... Args>
T *ObjetosPrograma::criar(Args &&...args)
{
    auto objeto = std::make_unique<T>(std::forward<Args>(args)...);
    T *criado = objeto.get();
    m_objetos.push_back(std::move(objeto));
    return criado;
}

// While another instance of the program runs for this user, asks "O OVANI
// já está aberto, deseja abrir novamente?": No brings the running one's
// main window to the front and gives false. True when this instance goes on
// (the first one holds `guard` from now on).
bool ConfirmarNovaInstancia(SingleInstanceGuard &guard);

// The start: the second-instance question, then the application title and,
// in this order, the remote data module, the system data module (which reads
// the configuration, connects and may end the program), the hidden main
// window, the splash (shown until the module data modules exist) and the
// module data modules. Null when the user chose not to open another
// instance: nothing was created and the database was not touched.
std::unique_ptr<ObjetosPrograma> IniciarPrograma(SingleInstanceGuard &guard, const QStringList &argumentos);
