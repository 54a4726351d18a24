#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "modules/display/DisplayFixture.h"

namespace veltmark {
namespace {

// Link A (the lower index) and B, both in pass 0; Val-1 is A's value, Val-2 B's, Val-3 the channel of both.
struct LinkTest : test::DisplayFixture {
    IPLinkInstance& a = make<IPLink>(TypeId::IPLink);
    IPLinkInstance& b = make<IPLink>(TypeId::IPLink);
    LinkMemory& link = engine.state<LinkMemory>();
    LinkTest() {
        for (IPLinkInstance* l : {&a, &b}) connectVal(*l, IPLinkInstance::kChannel, 3);
        connectVal(a, IPLinkInstance::kSend, 1);
        connectVal(b, IPLinkInstance::kSend, 2);
        set(3, 5);
        ticks(1);
    }
};

TEST_F(LinkTest, TheAreaOpensWithTheFirstLinkAndTheOthersSeeAWriteInTheSameTick) {
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(log.messages.empty());
    set(1, 100);
    ticks(1);
    EXPECT_EQ(b.output(), 100) << "B comes after A in the pass";
    EXPECT_EQ(a.output(), 0);
    ticks(1);
    EXPECT_EQ(a.output(), 100) << "A reads the channel before it writes";

    // Both send in one tick: the later write stays.
    set(1, 20);
    set(2, 30);
    ticks(2);
    EXPECT_EQ(link.get(5), 30);
    EXPECT_EQ(a.output(), 30);
    EXPECT_EQ(b.output(), 30);
}

TEST_F(LinkTest, AChangeOfChannelAloneWritesNothing) {
    set(1, 100);
    ticks(1);
    set(3, 6);
    ticks(2);
    EXPECT_EQ(link.get(6), 0);
    EXPECT_EQ(a.output(), 0);
    link.set(6, 44);  // another program writes
    ticks(1);
    EXPECT_EQ(a.output(), 44);
    EXPECT_EQ(b.output(), 44);
}

// Any program of the user may write any byte: a byte above 127 is read as a value 0..127, as the output
// and as the channel alike.
TEST_F(LinkTest, AForeignByteAbove127IsReadWithinRange) {
    link.set(5, 200);
    ticks(1);
    EXPECT_EQ(a.output(), 72);
    set(3, 200 & 127);  // the bus holds values 0..127; the channel is reduced the same way
    link.set(72, 9);
    ticks(1);
    EXPECT_EQ(a.output(), 9);
}

TEST_F(LinkTest, ADisabledLinkNeitherWritesNorReads) {
    type<IPLink>(TypeId::IPLink).SetEnabled(a.mID, false);
    set(1, 50);
    link.set(5, 60);
    ticks(2);
    EXPECT_EQ(link.get(5), 60);
    EXPECT_EQ(a.output(), 0);
}

// A second program (a child process) opens the same area and writes channel 7; the Link on channel 7
// puts it out at its next update.
TEST_F(LinkTest, AValueWrittenByAnotherProgramReachesTheOutput) {
    set(3, 7);
    ticks(1);
    LinkMemory other;
    other.Name = area;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool opened = other.open();
        if (opened) other.set(7, 99);
        _exit(opened ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(a.output(), 0);
    ticks(1);
    EXPECT_EQ(a.output(), 99);
    EXPECT_EQ(b.output(), 99);
}

TEST(LinkArea, AnAreaThatCannotBeOpenedLeavesTheLinksTheirOwnChannels) {
    test::ManualEngine m;
    Engine& engine = m.engine;
    test::DisplayLog log;
    engine.setObserver(&log);
    installModuleTypes(engine);
    engine.state<LinkMemory>().Name = "/no/such/area";
    auto& links = dynamic_cast<IPLink&>(*engine.type(TypeId::IPLink));
    links.Create();
    links.Create();
    EXPECT_EQ(log.messages, (std::vector<std::string>{"Failed to allocate Link memory", "Failed to allocate Link memory"}));
    EXPECT_FALSE(engine.state<LinkMemory>().isOpen());

    auto& lists = engine.modLists;
    links.at(0)->connectInput(IPLinkInstance::kSend, static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + 33))));
    engine.clock.StartTimers();
    m.ticks(1);
    EXPECT_EQ(links.at(1)->output(), 33);
    engine.setObserver(nullptr);
}

// Only an area of the user's own that nobody else may read or write is used.
TEST(LinkArea, AnAreaOthersMayWriteIsRefused) {
    const std::string name = test::testLinkArea();
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchmod(fd, 0666), 0);
    close(fd);
    LinkMemory link;
    link.Name = name;
    EXPECT_FALSE(link.open());
    link.set(1, 5);
    EXPECT_EQ(link.get(1), 5) << "the channels stay private";
    shm_unlink(name.c_str());

    LinkMemory made;
    made.Name = name;
    EXPECT_TRUE(made.open());
    EXPECT_EQ(made.get(1), 0);
    made.close();
    shm_unlink(name.c_str());
}

}  // namespace
}  // namespace veltmark
