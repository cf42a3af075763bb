/*
 * Drives SdlGamepads with virtual SDL joysticks and checks what pads 1 and 2 report. The fixture
 * starts the game controller subsystem, attach() adds a device and keeps an open handle to it, and
 * a test sets controls through that handle before it calls read(). Teardown closes the handles,
 * detaches the devices and then stops the subsystem, so the next test starts with an empty device
 * list.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gamepads.h"

namespace qm {
namespace {

// SDL's virtual joysticks stand in for hardware. Skipped where real devices are attached: they
// would be pads 1 and 2.
class SdlPads : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // TearDown also runs after a skip, so the subsystem started above is stopped in that case
        // too.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "joysticks attached to this machine";
    }
    void TearDown() override {
        for (SDL_Joystick* j : handles)
            SDL_JoystickClose(j);
        // Detaching a device moves those after it down by one index, so the loop runs from the
        // end.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // A virtual device named `name`; a handle to set its controls.
    SDL_Joystick* attach(const char* name, SDL_JoystickType type, int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        handles.push_back(j);
        return j;
    }
    SDL_Joystick* attachController(const char* name) {
        return attach(name, SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                      SDL_CONTROLLER_BUTTON_MAX, 0);
    }
    // Finds the device by instance ID, because device indices shift as others come and go. The
    // handle stays open and listed in `handles`; TearDown closes it.
    void detach(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    std::vector<SDL_Joystick*> handles;
};

TEST_F(SdlPads, AMappedPadReadsItsButtonsStickTriggersAndDpadInTheDocumentedOrder) {
    SDL_Joystick* j = attachController("Virtual pad");
    SdlGamepads pads;
    ASSERT_EQ(pads.read(1).name, "Virtual pad");
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 1);             // 1
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);  // 4
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_MISC1, 1);         // 11
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 1000);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -2000);
    // The virtual triggers span the whole range; the controller reads them 0..32767.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, 5000);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, -7000);

    // SDL applies values set on a virtual device at the next joystick update, and the test makes
    // none itself, so read() has to.
    const PadReading r = pads.read(1);
    // The D-pad press must not add a bit here: 2 + 16 + 2048 = 0x812 and nothing else.
    EXPECT_EQ(r.buttons, (1u << 1) | (1u << 4) | (1u << 11));
    EXPECT_TRUE(r.up);
    EXPECT_FALSE(r.down || r.left || r.right);
    // The right stick comes back with its vertical axis before its horizontal one. The third value
    // is 32767 with the left trigger fully pressed and the right one released.
    EXPECT_EQ(r.axes, (std::array<int32_t, 5>{1000, -2000, 32767, -7000, 5000}));
    EXPECT_EQ(r.rest, (std::array<int32_t, 5>{}));
    EXPECT_FALSE(pads.read(2).connected());
}

TEST_F(SdlPads, APlainJoystickReadsItsFirstAxesButtonsAndHat) {
    SDL_Joystick* j = attach("Virtual stick", SDL_JOYSTICK_TYPE_ARCADE_STICK, 6, 14, 1);
    SdlGamepads pads;
    ASSERT_EQ(pads.read(1).name, "Virtual stick");
    SDL_JoystickSetVirtualAxis(j, 4, 123);
    SDL_JoystickSetVirtualAxis(j, 5, 999);  // beyond U
    SDL_JoystickSetVirtualButton(j, 13, 1);
    // One hat value holds both directions, so left and down must come out together.
    SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_LEFTDOWN);

    const PadReading r = pads.read(1);
    EXPECT_EQ(r.axes, (std::array<int32_t, 5>{0, 0, 0, 0, 123}));
    EXPECT_EQ(r.buttons, 1u << 13);
    EXPECT_TRUE(r.left && r.down);
    EXPECT_FALSE(r.up || r.right);
}

TEST_F(SdlPads, PadsFollowTheDevicesAsTheyComeAndGo) {
    SdlGamepads pads;
    EXPECT_FALSE(pads.read(1).connected());
    SDL_Joystick* first = attachController("First");
    attachController("Second");
    EXPECT_EQ(pads.read(1).name, "First");
    EXPECT_EQ(pads.read(2).name, "Second");

    detach(first);
    // Pads have no gaps: Second moves from pad 2 to pad 1, and Third later takes the free pad 2.
    EXPECT_EQ(pads.read(1).name, "Second");
    EXPECT_FALSE(pads.read(2).connected());

    attachController("Third");
    EXPECT_EQ(pads.read(1).name, "Second");
    EXPECT_EQ(pads.read(2).name, "Third");
}

}  // namespace
}  // namespace qm
