.PHONY: run test deb format accuracy bench fuzz

run:
	scripts/run.sh

test:
	scripts/test.sh

# The Debian package, in build/deb.
deb:
	scripts/deb.sh

format:
	find engine qtbridge cli app platform tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i

accuracy:
	scripts/install-deps.sh scripts/packages-run.txt scripts/packages-test.txt
	scripts/build.sh release >/dev/null
	scripts/accuracy.sh

bench:
	scripts/bench.sh

SECONDS ?= 60
fuzz:
	scripts/install-deps.sh scripts/packages-run.txt scripts/packages-test.txt
	scripts/fuzz.sh $(SECONDS)
