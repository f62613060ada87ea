#include "support/peer.h"

#include "platform/base/text.h"
#include "support/locations.h"

#include <QByteArray>
#include <sys/socket.h>
#include <unistd.h>

namespace korlith::test {

Peer::Peer(const std::string& script, const Words& arguments) {
    Words command{"/usr/bin/python3", "-B", sourcePath("tests/support/peers/" + script)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> words;
    for (std::string& word : command)
        words.push_back(word.data());
    words.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("Cannot make a socket pair");
    process_.emplace([&] {
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        execv(words[0], words.data());
        throw std::runtime_error("Cannot run " + script);
    });
    close(ends[1]);
    channel_ = fdopen(ends[0], "r");
    hostAndPort_ = readLine();
}

Peer::~Peer() {
    process_.reset();
    std::fclose(channel_);
}

std::vector<Peer::Words> Peer::call(const std::string& function, const Words& arguments) {
    std::string request = function;
    for (const std::string& argument : arguments)
        request += ',' + QByteArray::fromStdString(argument).toBase64().toStdString();
    dprintf(fileno(channel_), "%s\n", request.c_str());

    std::vector<Words> rows(std::stoul(readLine()));
    for (Words& row : rows) {
        for (const std::string& word : split(readLine(), ','))
            row.push_back(QByteArray::fromBase64(word.c_str()).toStdString());
    }
    return rows;
}

std::string Peer::readLine() {
    std::string line;
    for (int byte; (byte = std::getc(channel_)) != '\n'; line += static_cast<char>(byte)) {
        if (byte == EOF)
            throw std::runtime_error("The peer has ended");
    }
    return line;
}

} // namespace korlith::test
