# The two set-up commands of the README: `make run` and `make test`.
PRESET ?= $(if $(CI),ci,default)
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build run test clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@$(BUILD_DIR)/src/app/zilmor

test: build
	@ctest --preset $(PRESET)

clean:
	rm -rf build
