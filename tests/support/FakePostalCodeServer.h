#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class LoopbackListener;

// A loopback stand-in for the public postal-code service in tests: plain
// HTTP on 127.0.0.1 and a free port, answering GET /ws/<code>/xml/ as the
// service does (its XML address, or <erro>true</erro> for a code it does not
// know). Connections are served one after the other on a thread; the
// destructor stops it.
class FakePostalCodeServer {
public:
    struct Address {
        QString cep, logradouro, complemento, bairro, localidade, uf, ibge;
    };

    FakePostalCodeServer();
    ~FakePostalCodeServer();
    FakePostalCodeServer(const FakePostalCodeServer &) = delete;
    FakePostalCodeServer &operator=(const FakePostalCodeServer &) = delete;

    int Port() const;
    // What sistema.ini's [Cep] "Servidor" names for this server
    // ("127.0.0.1:<port>/ws"), with "Protocolo" "http".
    QString Server() const;

    // The address the service gives for the 8 digits.
    void AddAddress(const QString &digits, const Address &address);
    // Every request from now on is answered with this HTTP status and no
    // body (0: answers as the service again).
    void FailWith(int status);

    // The paths requested so far, in order.
    QList<QByteArray> Requests() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    // After the state: stopped before the state goes.
    std::unique_ptr<LoopbackListener> m_listener;
};
