#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/engine.h"

// Small steps for script tests: scripts and variables put into an engine's world, commands
// run, ticks driven.
namespace qm::test {

// Stores a script in the first free cutscene record and returns its index.
int addScript(Engine& engine, std::string name, TStringList lines, TStringList sounds = {});

// Stores `lines` as a script named "main" and makes it the main script; returns its index.
int setMainScript(Engine& engine, TStringList lines);

// Runs the commands one after the other.
void run(Engine& engine, std::initializer_list<std::string_view> commands);

// Runs the script part of `count` game ticks.
void tick(Engine& engine, int count = 1);

// Sets the number variable `name`, made in the first free record when there is none.
void setNumber(Engine& engine, std::string name, int32_t wert, double kommawert);
// Sets the text variable `name`, made in the first free record when there is none.
void setText(Engine& engine, std::string name, std::string text);

// The whole-number value of the variable `name`; 0 when there is none.
int numberOf(const Engine& engine, std::string_view name);

}  // namespace qm::test
