# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
BIN := $(BUILD_DIR)/bin

.PHONY: all deps configure build run test bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

# A first start gets a database from the template with the sample department in it.
run: build
	@if [ -z "$$(find $(BIN)/DATA -maxdepth 1 -iname Rotas.db 2>/dev/null)" ]; then \
		$(BIN)/velstrom-cli create $(BIN)/DATA && $(BIN)/velstrom-cli demo --database $(BIN)/DATA; \
	fi
	$(BIN)/velstrom

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	@for b in $(BIN)/bench_*; do $$b; done

format: configure
	@cmake --build $(BUILD_DIR) --target format

clean:
	rm -rf $(BUILD_DIR)
