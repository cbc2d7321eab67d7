/*
 * Checks that, with the device opened by Open(false), a source's busy state follows its clip's
 * length and loop flag.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

TEST(Audio, NullDeviceKeepsPlayersBusyForTheClipLength) {
  eng::AudioDevice::Open(false);
  auto clip = std::make_shared<eng::AudioClip>("click", nullptr, 60.0);
  eng::AudioSource a, b, silent;
  a.clip = clip;
  a.Play();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
  silent.Play();  // no clip: starts silent and is free at once
  EXPECT_FALSE(silent.IsPlaying());
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
  auto shortClip = std::make_shared<eng::AudioClip>("tick", nullptr, 0.0);
  b.clip = shortClip;
  b.Play();
  EXPECT_FALSE(b.IsPlaying());
  // The same zero-length clip now keeps the source busy, because a loop has no end to reach.
  b.loop = true;
  b.Play();
  EXPECT_TRUE(b.IsPlaying());
  eng::AudioDevice::Close();
}
