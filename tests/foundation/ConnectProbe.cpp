// Opens a main window's work connection as the programs do, for the program folder
// given as the only argument; prints "connected" or the error's message.
#include <cstdio>

#include "data/Connection.h"
#include "foundation/ConnectionSetup.h"
#include "platform/Error.h"
#include "platform/ProgramFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qev::setProgramFolderForTesting(QString::fromLocal8Bit(argv[1]));
    qev::data::Connection Conexao;
    qev::data::Connection ConAUX;
    qev::ConnectionSetup setup(Conexao, &ConAUX);
    try {
        Conexao.open();
        std::puts("connected");
        return 0;
    } catch (const qev::Error& e) {
        std::puts(e.message().toUtf8().constData());
        return 1;
    }
}
