/*
 * Wraps a libjack client that owns one MIDI port. open makes the client and registers the port;
 * start installs the callbacks, activates the client and connects to a device's port; stop and the
 * destructor deactivate and close it. The static callbacks get the object as their context pointer
 * and forward to the owner's function pointers along with the owner's context. The shutdown notice
 * sets an atomic flag that the owner polls through gone(), and the buffer-size callback keeps the
 * period current for the timeline methods. devicePorts opens a short-lived client of its own only
 * to list ports.
 */
#include "platform/JackClient.h"

#include <cerrno>
#include <mutex>

namespace veltmark {
namespace {

// libjack prints its complaints (no server, say) by default; the program reports failures itself.
void quietJack() {
    // Done once per process, since the handlers are global to libjack and every client opened here
    // goes through it.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
    });
}

jack_client_t* openClient(const std::string& name) {
    quietJack();
    jack_status_t status;
    // JackNoStartServer keeps libjack from launching a server, so a missing server yields null
    // here; the status flags are not looked at.
    return jack_client_open(name.c_str(), JackNoStartServer, &status);
}

}  // namespace

std::unique_ptr<JackClient> JackClient::open(const std::string& clientName, const std::string& portName, bool output,
                                             std::string& error) {
    jack_client_t* client = openClient(clientName);
    if (!client) {
        error = "The JACK server is not running.";
        return nullptr;
    }
    jack_port_t* port = jack_port_register(client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                           output ? JackPortIsOutput : JackPortIsInput, 0);
    if (!port) {
        jack_client_close(client);
        error = "The JACK port \"" + portName + "\" could not be made.";
        return nullptr;
    }
    return std::unique_ptr<JackClient>(new JackClient(client, port, output));
}

std::vector<std::string> JackClient::devicePorts(const std::string& clientName, bool output) {
    jack_client_t* probe = openClient(clientName);
    if (!probe) return {};
    std::vector<std::string> names;
    // The program's output sends to other clients' inputs, and its input receives from their outputs.
    if (const char** ports = jack_get_ports(probe, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                            output ? JackPortIsInput : JackPortIsOutput)) {
        for (const char** p = ports; *p; ++p) names.emplace_back(*p);
        jack_free(ports);
    }
    jack_client_close(probe);
    return names;
}

JackClient::JackClient(jack_client_t* client, jack_port_t* port, bool output)
    : client_(client), port_(port), output_(output), period_(jack_get_buffer_size(client)),
      rate_(jack_get_sample_rate(client)) {}

JackClient::~JackClient() {
    stop();
    jack_client_close(client_);
}

void JackClient::stop() {
    if (active_) jack_deactivate(client_);
    active_ = false;
}

bool JackClient::start(Process process, Gone gone, void* context, const std::string& devicePort, std::string& error) {
    process_ = process;
    onGone_ = gone;
    context_ = context;
    // The callbacks are set before jack_activate, as libjack accepts them only on an inactive
    // client.
    jack_set_process_callback(client_, &JackClient::process, this);
    jack_set_buffer_size_callback(client_, &JackClient::periodChanged, this);
    jack_on_info_shutdown(client_, &JackClient::shutDown, this);
    if (jack_activate(client_) != 0) {
        error = "The JACK client could not start.";
        return false;
    }
    // Marked active before the checks below, so stop still deactivates the client when the device
    // is missing or refuses.
    active_ = true;
    if (!jack_port_by_name(client_, devicePort.c_str())) {
        error = "The MIDI device \"JACK: " + devicePort + "\" is not present.";
        return false;
    }
    const char* own = jack_port_name(port_);
    const int failed = output_ ? jack_connect(client_, own, devicePort.c_str())
                               : jack_connect(client_, devicePort.c_str(), own);
    // EEXIST means the two ports are already connected, which counts as success.
    if (failed != 0 && failed != EEXIST) {
        error = "The MIDI device \"JACK: " + devicePort + "\" refused the connection.";
        return false;
    }
    return true;
}

void JackClient::shutDown(jack_status_t, const char*, void* self) {
    auto* client = static_cast<JackClient*>(self);
    // Release pairs with the acquire in gone(), so a thread that sees the flag also sees the
    // writes made before it.
    client->gone_.store(true, std::memory_order_release);
    if (client->onGone_) client->onGone_(client->context_);
}

int JackClient::process(jack_nframes_t frames, void* self) {
    auto* client = static_cast<JackClient*>(self);
    client->process_(frames, client->context_);
    return 0;
}

int JackClient::periodChanged(jack_nframes_t frames, void* self) {
    static_cast<JackClient*>(self)->period_.store(frames, std::memory_order_relaxed);
    return 0;
}

}  // namespace veltmark
