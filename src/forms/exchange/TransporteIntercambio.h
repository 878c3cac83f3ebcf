#pragma once

#include "platform/net/Pop3Client.h"
#include "platform/net/SmtpClient.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QWidget;

// What the point-of-sale export and import windows share: the transport
// choice ("Manual", "Rede", "Internet") kept in the user's settings, the
// network exchange folder, and the company's mail servers.
namespace TransporteIntercambio {

enum Tipo { Manual = 0, Rede = 1, Internet = 2 };

// A control of the windows with its object name and caption.
template <class Controle>
Controle *Nomeado(QWidget *pai, const char *nome, const QString &texto)
{
    auto *controle = new Controle(texto, pai);
    controle->setObjectName(QString::fromLatin1(nome));
    return controle;
}

// The group of the three choices; `grupo` receives their button group (ids
// as Tipo).
QGroupBox *CriarGrupoTipo(QWidget *pai, const QString &nome, const QString &titulo, QButtonGroup *&grupo);

// The stored choice of the value (under Software\Velquora\Ovani), Manual
// when none; storing writes it at once.
int LerTipo(const QString &valor);
void GravarTipo(const QString &valor, int tipo);

// The exchange folder of "Rede", kept in the user's settings ("PastaRede");
// asked once with the folder dialog when none is kept. Empty when the user
// cancels.
QString PastaRede(const QString &pergunta);

// The company's SMTP and POP3 servers (SIS_EMPRESA): host, login and port
// (25 and 110 when not a number); TLS from the first byte on 465 and 995,
// STARTTLS otherwise; the CA file of [Email] ArquivoCA in sistema.ini when
// set (the system's roots otherwise).
SmtpClient::Settings ServidorSmtp();
Pop3Client::Settings ServidorPop3();

} // namespace TransporteIntercambio
