/*
 * Receives JACK MIDI. The process callback, on JACK's real-time thread, copies each event with its
 * absolute frame into a byte ring and posts a semaphore. A deliverer thread waits on that
 * semaphore, drains every complete event and passes it to the receiver, stamped through inputTime
 * from its frame and the current time. The shutdown notice also posts the semaphore, so the thread
 * wakes and reports it once. The destructor ends the callbacks before the thread, and frees the
 * ring and semaphore last.
 */
#include "platform/JackMidiInput.h"

#include <jack/midiport.h>

#include <new>
#include <vector>

namespace veltmark {
namespace {

// Active sensing only keeps a cable alive; clock and transport bytes drive the program.
constexpr std::uint8_t kActiveSensing = 0xFE;

}  // namespace

std::unique_ptr<JackMidiInput> JackMidiInput::open(const std::string& clientName, const std::string& portName,
                                                   const std::string& devicePort, MidiReceiver receiver,
                                                   MidiErrorReceiver onError, std::string& error) {
    std::unique_ptr<JackClient> client = JackClient::open(clientName, portName, false, error);
    if (!client) return nullptr;
    std::unique_ptr<JackMidiInput> input(new JackMidiInput(std::move(client), std::move(receiver), std::move(onError)));
    if (!input->client_->start(&JackMidiInput::process, &JackMidiInput::gone, input.get(), devicePort, error))
        return nullptr;
    return input;
}

JackMidiInput::JackMidiInput(std::unique_ptr<JackClient> client, MidiReceiver receiver, MidiErrorReceiver onError)
    : receiver_(std::move(receiver)), onError_(std::move(onError)), ring_(jack_ringbuffer_create(kRingBytes)) {
    if (!ring_) throw std::bad_alloc();
    jack_ringbuffer_mlock(ring_);
    sem_init(&arrived_, 0, 0);
    // The thread starts last, once the ring, the semaphore and the client it reads are all in
    // place.
    client_ = std::move(client);
    deliverer_ = std::thread([this] { deliver(); });
}

JackMidiInput::~JackMidiInput() {
    // Callbacks end first, so nothing writes the ring or posts the semaphore while the rest is
    // taken apart; the post then wakes the thread so it sees stopping_.
    client_->stop();
    stopping_ = true;
    sem_post(&arrived_);
    deliverer_.join();
    client_.reset();
    sem_destroy(&arrived_);
    jack_ringbuffer_free(ring_);
}

void JackMidiInput::process(jack_nframes_t frames, void* self) {
    auto* input = static_cast<JackMidiInput*>(self);
    void* buffer = jack_port_get_buffer(input->client_->port(), frames);
    // Event times are offsets within the cycle; adding the cycle's first frame makes each header
    // carry an absolute frame.
    const jack_nframes_t first = jack_last_frame_time(input->client_->client());
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    bool any = false;
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0 || event.buffer[0] == kActiveSensing)
            continue;
        const Header header{first + event.time, static_cast<std::uint32_t>(event.size)};
        // An event that finds no room is dropped, as a full input queue drops it.
        if (jack_ringbuffer_write_space(input->ring_) < sizeof header + event.size) continue;
        jack_ringbuffer_write(input->ring_, reinterpret_cast<const char*>(&header), sizeof header);
        jack_ringbuffer_write(input->ring_, reinterpret_cast<const char*>(event.buffer), event.size);
        any = true;
    }
    // One post per cycle, not one per event: each time the thread wakes, it drains every complete
    // event.
    if (any) sem_post(&input->arrived_);
}

void JackMidiInput::gone(void* self) { sem_post(&static_cast<JackMidiInput*>(self)->arrived_); }

void JackMidiInput::deliver() {
    std::vector<std::uint8_t> bytes;
    bool reported = false;
    while (!stopping_) {
        sem_wait(&arrived_);
        if (stopping_) return;
        if (client_->gone()) {
            if (!reported && onError_) onError_("The JACK server shut down.");
            reported = true;
            // Once the server is gone, later wakes do nothing more, so the error goes out only
            // once.
            continue;
        }
        Header header;
        // An event is taken only once all its bytes are there.
        while (jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&header), sizeof header) == sizeof header &&
               jack_ringbuffer_read_space(ring_) >= sizeof header + header.length) {
            jack_ringbuffer_read_advance(ring_, sizeof header);
            bytes.resize(header.length);
            jack_ringbuffer_read(ring_, reinterpret_cast<char*>(bytes.data()), header.length);
            receiver_(bytes, inputTime(*client_, header.frame, MidiClock::now()));
        }
    }
}

}  // namespace veltmark
